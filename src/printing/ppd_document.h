// The host's opened PPD: parsed by libcups with its defaults marked, as a print dialog opens it,
// and the choices of an option in PPD order for mapping choice keywords to menu positions.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ppd_file_s;

namespace printing {

// One choice of a PPD option: its keyword and its (UTF-8) text.
struct PpdChoice {
    std::string keyword;
    std::string text;
};

class PpdDocument {
public:
    // Opens the PPD at `path` and marks its default choices. On failure returns nullopt and a
    // one-line reason naming the file.
    static std::optional<PpdDocument> open(const std::string& path, std::string* error);

    // The parsed PPD, owned by this document; valid while it exists.
    ppd_file_s* file() const { return ppd_.get(); }

    // The choices of option `keyword` in PPD order, or nullopt when the PPD has no such option.
    std::optional<std::vector<PpdChoice>> choicesOfOption(std::string_view keyword) const;

    // The keyword of the marked choice of option `keyword`, or nullopt when none is marked.
    std::optional<std::string> markedChoice(std::string_view keyword) const;

private:
    using Closer = void (*)(ppd_file_s*);
    explicit PpdDocument(ppd_file_s* ppd);

    std::unique_ptr<ppd_file_s, Closer> ppd_;
};

}  // namespace printing
