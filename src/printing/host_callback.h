// The host's callback object: hands the panel the job's print settings, the print session and
// the opened PPD, all owned by the host and outliving the panel.
#pragma once

#include "printing/pde_host.h"

namespace printing {

class HostCallback final : public PDEPluginCallback {
public:
    HostCallback(PrintSettings* settings, PrintSession* session, ppd_file_s* ppd)
        : settings_(settings), session_(session), ppd_(ppd) {}

    PrintSettings* printSettings() override { return settings_; }
    PrintSession* printSession() override { return session_; }
    ppd_file_s* ppdFile() override { return ppd_; }

private:
    PrintSettings* settings_;
    PrintSession* session_;
    ppd_file_s* ppd_;
};

}  // namespace printing
