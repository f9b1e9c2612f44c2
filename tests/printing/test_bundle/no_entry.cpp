// A module without the panel entry point, for the host shim's error path.
extern "C" __attribute__((visibility("default"))) int NotThePrincipalClassEntry() { return 0; }
