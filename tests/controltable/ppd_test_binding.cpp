// The tests' binding on libcups's PPD API, linked only into the tests: fixtures are opened and
// marked here, and the handle's reported language encoding is swapped for the encoding table.
#include "ppd_test_binding.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

TestPpd openTestPpd(const std::string& path, bool markDefaults) {
    TestPpd ppd(ppdOpenFile(path.c_str()), ppdClose);
    if (ppd && markDefaults) ppdMarkDefaults(ppd.get());
    return ppd;
}

void markTestChoice(ppd_file_s* ppd, const char* option, const char* choice) { ppdMarkOption(ppd, option, choice); }

std::vector<std::string> markSnapshot(ppd_file_s* ppd) {
    std::vector<std::string> lines;
    for (ppd_option_t* option = ppdFirstOption(ppd); option != nullptr; option = ppdNextOption(ppd)) {
        const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option->keyword);
        std::string line = std::string(option->keyword) + " marked=" + (marked ? marked->choice : "-") +
                           " conflicted=" + std::to_string(option->conflicted) + " flags=";
        for (int i = 0; i < option->num_choices; ++i) line += option->choices[i].marked ? '1' : '0';
        lines.push_back(line);
    }
    return lines;
}

ReportedEncoding::ReportedEncoding(ppd_file_s* ppd, std::optional<std::string> encoding)
    : ppd_(ppd), original_(ppd->lang_encoding), encoding_(std::move(encoding)) {
    ppd_->lang_encoding = encoding_ ? encoding_->data() : nullptr;
}

// Puts libcups's own string back, so that ppdClose releases what it allocated.
ReportedEncoding::~ReportedEncoding() { ppd_->lang_encoding = original_; }

#pragma GCC diagnostic pop
