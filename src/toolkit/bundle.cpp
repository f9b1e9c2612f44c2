// Bundles: locating a module's bundle, resource paths, gettext string lookup and view descriptions.
// The bundle of a module is found with dladdr; strings come from gettext.
#include "toolkit/bundle.h"

#include <dlfcn.h>
#include <libintl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tk {

namespace {

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The absolute path of `path` with links resolved, or empty when it does not exist.
std::string resolvedPath(const char* path) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path, nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

}  // namespace

std::shared_ptr<Bundle> Bundle::bundleWithPath(const std::string& directory) {
    if (directory.empty() || !isDirectory(directory)) return nullptr;
    const std::string path = resolvedPath(directory.c_str());
    if (path.empty()) return nullptr;
    return std::shared_ptr<Bundle>(new Bundle(path));
}

std::shared_ptr<Bundle> Bundle::bundleForAddress(const void* code) {
    Dl_info info{};
    if (!code || dladdr(code, &info) == 0 || !info.dli_fname) return nullptr;
    // The main executable is reported by the name it was started with; the kernel knows its path.
    const bool mainProgram = info.dli_fname[0] == '\0' || std::strcmp(info.dli_fname, program_invocation_name) == 0;
    const std::string module = resolvedPath(mainProgram ? "/proc/self/exe" : info.dli_fname);
    const auto slash = module.rfind('/');
    if (slash == std::string::npos) return nullptr;
    const std::string directory = slash == 0 ? "/" : module.substr(0, slash);
    if (!isDirectory(directory + "/Resources")) return nullptr;
    return bundleWithPath(directory);
}

std::string Bundle::description() const { return Object::description() + " " + path_; }

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& type) const {
    if (name.empty()) return std::nullopt;
    const std::string path = resourcePath() + "/" + name + (type.empty() ? "" : "." + type);
    if (!isRegularFile(path)) return std::nullopt;
    return path;
}

std::string Bundle::localizedStringForKey(const std::string& key) const {
    // The empty message id names a catalogue's header, which is no text to show.
    if (key.empty()) return key;
    // The domain's binding is process-wide: point it at this bundle's catalogues if another
    // bundle moved it.
    const std::string locale = resourcePath() + "/locale";
    const char* bound = bindtextdomain(kBundleTextDomain, nullptr);
    if (!bound || locale != bound) bindtextdomain(kBundleTextDomain, locale.c_str());
    bind_textdomain_codeset(kBundleTextDomain, "UTF-8");
    return dgettext(kBundleTextDomain, key.c_str());
}

ViewDescriptionResult Bundle::loadViewDescription(const std::string& name, Object& owner,
                                                  const ViewDescriptionRegistry& registry) const {
    const auto path = pathForResource(name, "view");
    if (!path) return {nullptr, "no view description \"" + name + ".view\" in " + resourcePath()};
    return loadViewDescriptionFile(*path, owner, registry);
}

}  // namespace tk
