// The temporary catalogue home of the unit tests: made and set through the store's seam, left with
// "no home" and removed when the test is done.
#include "support/catalogue_home.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "profiles/catalogue_path.h"

CatalogueHome::CatalogueHome(Folders folders) {
    if (dir().empty()) throw std::runtime_error("cannot make a temporary home");
    if (folders == Folders::WithPreferences) std::filesystem::create_directories(preferences());
    setHomeDirectoryForCatalogue(dir());
}

CatalogueHome::~CatalogueHome() { setHomeDirectoryForCatalogue(std::string()); }

std::string CatalogueHome::catalogue() const {
    return preferences() + "/" TQ46_MAKER_PREFIX ".printers.TQ46-2PS.profile.plist";
}

std::string CatalogueHome::backup() const {
    return preferences() + "/" TQ46_MAKER_PREFIX ".printers.TQ46-2PS.profile.prev.plist";
}

void CatalogueHome::writeCatalogue(std::string_view bytes) const {
    std::filesystem::create_directories(preferences());
    std::ofstream out(catalogue(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + catalogue());
}
