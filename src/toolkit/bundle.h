// Bundles: a directory holding a module and its "Resources/" folder: resource paths, localised
// strings from the gettext catalogues under Resources/locale, and view descriptions.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "toolkit/object.h"
#include "toolkit/view_description.h"

namespace tk {

// gettext domain of the bundle's string table.
inline constexpr char kBundleTextDomain[] = "tq46-color-options";

class Bundle : public Object {
public:
    // The bundle at `directory`, or null when it is no directory.
    static std::shared_ptr<Bundle> bundleWithPath(const std::string& directory);
    // The bundle whose directory holds the module (shared object or executable) containing
    // `code`, when that directory has a "Resources/" folder; null otherwise.
    static std::shared_ptr<Bundle> bundleForAddress(const void* code);

    std::string className() const override { return "Bundle"; }
    std::string description() const override;

    const std::string& bundlePath() const { return path_; }
    std::string resourcePath() const { return path_ + "/Resources"; }
    // Resources/<name>.<type> (Resources/<name> for an empty type) when that file exists.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type) const;

    // The translation of `key` in the current language; the key itself when it has none.
    std::string localizedStringForKey(const std::string& key) const;

    // Loads Resources/<name>.view with `owner` as File's Owner and the custom classes of `registry`.
    ViewDescriptionResult loadViewDescription(const std::string& name, Object& owner,
                                              const ViewDescriptionRegistry& registry = {}) const;

private:
    explicit Bundle(std::string path) : path_(std::move(path)) {}

    std::string path_;
};

}  // namespace tk
