// The bundle's principal class: the object the print dialog creates first and asks for panels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/pde_host.h"
#include "toolkit/object.h"

namespace tk {
class Bundle;
}

// The plug-in's bundle, kept from the first initWithBundle: on.
extern std::shared_ptr<tk::Bundle> pluginBundle;

class PDEPlugIn_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3 : public tk::Object, public printing::PDEPlugInPrincipal {
public:
    static constexpr char kClassName[] = "PDEPlugIn_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3";
    std::string className() const override { return kClassName; }

    // Keeps the bundle in pluginBundle on the first call; true.
    bool initWithBundle(tk::Bundle* bundle) override;
    // One panel for the printer-driver panel type; nullopt for any other type.
    std::optional<std::vector<std::shared_ptr<printing::PDEPanel>>> PDEPanelsForType(
        const std::string& type, printing::PDEPluginCallback* callback) override;
};
using PDEPlugIn = PDEPlugIn_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
