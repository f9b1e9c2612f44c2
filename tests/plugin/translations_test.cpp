// Tests of the panel's string tables: every key the panel looks up has an English and a Japanese
// entry, the panel shows the language of the process, and a key without an entry shows itself.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "panel_fixture.h"
#include "panes/advanced_color_options_template.h"
#include "panes/color_options_template.h"
#include "toolkit/tab_view.h"
#include "toolkit/text_label.h"

namespace {

// The msgids of the catalogue source `file` that carry a non-empty translation.
std::set<std::string> translatedKeys(const std::string& file) {
    std::set<std::string> keys;
    std::ifstream in(file);
    std::string line, id;
    while (std::getline(in, line)) {
        if (line.rfind("msgid \"", 0) == 0) id = line.substr(7, line.size() - 8);
        else if (line.rfind("msgstr \"", 0) == 0 && line.size() > 9 && !id.empty()) keys.insert(id);
    }
    return keys;
}

// Every localisation key of the panel: titles, summary items, tab labels and the fixed keys.
std::set<std::string> panelKeys() {
    std::set<std::string> keys = {"Color Options", "Image", "Text", "Graphics", "Simulation", "Disk", "Card", "ProfileTitle"};
    for (ControlTemplate rows : {ControlTemplate(kColorOptionsTemplate), ControlTemplate(kAdvancedColorOptionsTemplate)})
        for (const PDEControlTemplate& row : rows)
            for (const char* key : {row.titleKey, row.summaryKey})
                if (key != nullptr) keys.insert(key);
    return keys;
}

TEST(StringTables, EveryKeyOfThePanelIsTranslated) {
    for (const char* language : {"en", "ja"}) {
        const auto translated = translatedKeys(std::string(TQ46_SOURCE_DIR) + "/resources/po/" + language + ".po");
        for (const auto& key : panelKeys()) EXPECT_TRUE(translated.count(key)) << language << ": " << key;
    }
}

// Runs the test in `language` (a C.UTF-8 process, so the message catalogues apply).
class InLanguage : public PanelTest {
protected:
    void use(const char* language) {
        ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
        setenv("LANGUAGE", language, 1);
    }
    void TearDown() override {
        unsetenv("LANGUAGE");
        std::setlocale(LC_ALL, "C");
    }
};

TEST_F(InLanguage, JapaneseTitlesAndTabLabels) {
    use("ja");
    EXPECT_EQ(panel_->panelName(), "カラーオプション");
    panel_->restoreValuesAndReturnError(nullptr);
    auto* tabs = dynamic_cast<tk::TabView*>(panel_->compoundTable()[13 + 21].control);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->numberOfTabViewItems(), 4);
    EXPECT_EQ(tabs->tabViewItemAtIndex(0)->label(), "イメージ");
    EXPECT_EQ(tabs->tabViewItemAtIndex(3)->label(), "シミュレーション");
    const auto summary = panel_->summaryInfo();
    EXPECT_NE(summary->find("クイックカラー"), nullptr) << "summary titles are translated too";
}

TEST_F(InLanguage, EnglishTextsDifferFromTheirKeysWhereTheKeyIsTerse) {
    use("en");
    panel_->restoreValuesAndReturnError(nullptr);
    const PDEControlItem* compound = panel_->compoundTable();
    EXPECT_EQ(dynamic_cast<tk::TextLabel*>(compound[10].control)->stringValue(), "Edge Type:");
}

TEST_F(InLanguage, AKeyWithoutTranslationShowsItself) {
    use("de");  // no catalogue for this language
    EXPECT_EQ(panel_->panelName(), "Color Options");
    panel_->restoreValuesAndReturnError(nullptr);
    EXPECT_EQ(dynamic_cast<tk::TextLabel*>(panel_->compoundTable()[10].control)->stringValue(), "EdgeType:");
}

}  // namespace
