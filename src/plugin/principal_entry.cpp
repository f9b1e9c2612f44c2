// The one symbol the bundle's module exports: the print dialog creates the principal class
// through it.
#include <new>

#include "plugin/pde_plugin.h"

extern "C" __attribute__((visibility("default"))) printing::PDEPlugInPrincipal* PDEPrincipalClassCreate() {
    return new (std::nothrow) PDEPlugIn();
}
