// libcups binding of the host's PPD: opening, default marks and the choice lists of options.
// The PPD API is deprecated in libcups but is what print dialogs use; the warnings stay local here.
#include "printing/ppd_document.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <cups/file.h>
#include <cups/ppd.h>

#include <memory>

#include "plist/file_io.h"

namespace printing {

namespace {

void closePpd(ppd_file_s* ppd) { ppdClose(ppd); }

// libcups's reader of an open file; closing it closes the descriptor it was opened on.
using CupsFile = std::unique_ptr<cups_file_t, decltype(&cupsFileClose)>;

// `keyword` as a C string for libcups, or nullopt when it can name no option (empty or holding a NUL).
std::optional<std::string> optionKeyword(std::string_view keyword) {
    if (keyword.empty() || keyword.find('\0') != std::string_view::npos) return std::nullopt;
    return std::string(keyword);
}

}  // namespace

PpdDocument::PpdDocument(ppd_file_s* ppd) : ppd_(ppd, &closePpd) {}

std::optional<PpdDocument> PpdDocument::open(const std::string& path, std::string* error) {
    // Opening the file ourselves tells a missing or unreadable file, or a pipe that would hold
    // libcups for ever, from one that is no PPD.
    int openError = 0;
    plist::UniqueFd fd = plist::openRegularFile(path, &openError);
    if (!fd) {
        if (error) *error = "cannot open PPD " + path + ": " + plist::fileErrorText(openError);
        return std::nullopt;
    }
    // From here on the descriptor belongs to libcups's file, which closes it once, with itself.
    const CupsFile file(cupsFileOpenFd(fd.get(), "r"), &cupsFileClose);
    if (!file) {
        if (error) *error = "cannot open PPD " + path + ": out of memory";
        return std::nullopt;
    }
    fd.release();
    ppd_file_t* ppd = ppdOpen2(file.get());
    if (!ppd) {
        int line = 0;
        ppd_status_t status = ppdLastError(&line);
        if (error) {
            *error = "cannot read PPD " + path + ": " + ppdErrorString(status);
            if (line > 0) *error += " on line " + std::to_string(line);
        }
        return std::nullopt;
    }
    PpdDocument document(ppd);
    ppdMarkDefaults(ppd);
    return document;
}

std::optional<std::vector<PpdChoice>> PpdDocument::choicesOfOption(std::string_view keyword) const {
    auto name = optionKeyword(keyword);
    ppd_option_t* option = name ? ppdFindOption(ppd_.get(), name->c_str()) : nullptr;
    if (!option) return std::nullopt;
    std::vector<PpdChoice> choices;
    choices.reserve(static_cast<std::size_t>(option->num_choices));
    for (int i = 0; i < option->num_choices; ++i)
        choices.push_back({option->choices[i].choice, option->choices[i].text});
    return choices;
}

std::optional<std::string> PpdDocument::markedChoice(std::string_view keyword) const {
    auto name = optionKeyword(keyword);
    ppd_choice_t* choice = name ? ppdFindMarkedChoice(ppd_.get(), name->c_str()) : nullptr;
    if (!choice) return std::nullopt;
    return std::string(choice->choice);
}

}  // namespace printing

#pragma GCC diagnostic pop
