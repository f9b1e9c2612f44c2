// The tests' own window on libcups's PPD API: opening a fixture PPD, marking a choice for real,
// setting the encoding the handle reports, and a snapshot of every mark and conflict flag.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ppd_file_s;

using TestPpd = std::unique_ptr<ppd_file_s, void (*)(ppd_file_s*)>;

// Opens the PPD at `path` (null handle when libcups refuses it); with `markDefaults` its default
// choices are marked, as the host opens a PPD.
TestPpd openTestPpd(const std::string& path, bool markDefaults = true);

// Marks `choice` of `option` as a person's choice would (ppdMarkOption).
void markTestChoice(ppd_file_s* ppd, const char* option, const char* choice);

// Every mark of the PPD as libcups keeps it: per option, the marked choice the marked array
// gives, each choice's marked flag and the option's conflict flag.
std::vector<std::string> markSnapshot(ppd_file_s* ppd);

// While it lives, the handle reports `encoding` (nullopt: none) as its language encoding.
class ReportedEncoding {
public:
    ReportedEncoding(ppd_file_s* ppd, std::optional<std::string> encoding);
    ~ReportedEncoding();
    ReportedEncoding(const ReportedEncoding&) = delete;
    ReportedEncoding& operator=(const ReportedEncoding&) = delete;

private:
    ppd_file_s* ppd_;
    char* original_;
    std::optional<std::string> encoding_;
};
