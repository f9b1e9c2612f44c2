// Tests of modal windows and the open panel run headless through a scripted driver.
// Each test installs its own driver and removes it again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/open_panel.h"
#include "toolkit/scripted_driver.h"
#include "toolkit/window.h"

namespace {

// Installs a scripted driver for one test and removes it again.
struct Modal : ::testing::Test {
    // The test and the application share this driver, so steps queued here are the ones a modal
    // run takes.
    std::shared_ptr<tk::ScriptedModalDriver> driver = std::make_shared<tk::ScriptedModalDriver>();
    void SetUp() override { tk::Application::shared().setModalDriver(driver); }
    // The application object is shared by all tests in the process. Without this reset,
    // ModalWithoutDriver could find a driver left over from an earlier test.
    void TearDown() override { tk::Application::shared().setModalDriver(nullptr); }
};

// A window with an OK button whose action ends the modal run and closes the window.
struct DialogWindow {
    tk::Window window{{{100, 700}, {400, 300}}};
    std::shared_ptr<tk::Button> ok = std::make_shared<tk::Button>();
    DialogWindow() {
        window.setTitle("Profiles");
        window.contentView()->addSubview(ok);
        // The action captures this, so a DialogWindow must stay where it was built and not be
        // copied or moved while its button can still be clicked.
        ok->setAction([this](tk::Control&) {
            window.stopModal();
            window.close();
        });
    }
};

TEST_F(Modal, DriverOperatesTheWindowUntilStopModal) {
    DialogWindow dialog;
    bool sawModal = false;
    // Only queues the step; it runs inside runModal below. The flags are sampled there because
    // they are false again once the run has ended.
    driver->onModal([&](tk::Window& w) {
        sawModal = w.isModal() && w.isVisible() && tk::Application::shared().modalWindow() == &w;
        dialog.ok->userClick();
        EXPECT_FALSE(w.isModal()) << "stopModal ends the run at once";
    });
    EXPECT_EQ(dialog.window.runModal(), tk::ModalResponse::Stop);
    EXPECT_TRUE(sawModal);
    EXPECT_FALSE(dialog.window.isModal());
    EXPECT_FALSE(dialog.window.isVisible());
    EXPECT_EQ(tk::Application::shared().modalWindow(), nullptr);
    EXPECT_EQ(driver->modalRuns(), std::vector<std::string>{"Profiles"});
}

TEST_F(Modal, DriverThatReturnsWithoutStopAborts) {
    DialogWindow dialog;
    EXPECT_EQ(dialog.window.runModal(), tk::ModalResponse::Abort) << "no step queued";
    EXPECT_FALSE(dialog.window.isModal());
    EXPECT_TRUE(dialog.window.isVisible()) << "a modal run shows the window; only close hides it";
}

TEST_F(Modal, StopOutsideARunDoesNotPreStopTheNext) {
    DialogWindow dialog;
    // No run is active, so this stop must be forgotten. If it were remembered, the run below would
    // return Stop although its step does nothing.
    dialog.window.stopModal();
    driver->onModal([](tk::Window&) {});
    EXPECT_EQ(dialog.window.runModal(), tk::ModalResponse::Abort);
}

TEST_F(Modal, NestedRunsStackAndUnwind) {
    DialogWindow outer, inner;
    inner.window.setTitle("Inner");
    // Steps are taken in queue order. This one serves the outer run, and the inner run started
    // within it takes the second step, which clicks the inner OK button.
    driver->onModal([&](tk::Window&) {
        EXPECT_EQ(inner.window.runModal(), tk::ModalResponse::Stop);
        EXPECT_EQ(tk::Application::shared().modalWindow(), &outer.window);
        // The outer window is already running, so this call ends without a run of its own: the
        // list of runs below holds just "Profiles" and "Inner".
        EXPECT_EQ(outer.window.runModal(), tk::ModalResponse::Abort) << "a window cannot run inside its own run";
        outer.ok->userClick();
    });
    driver->onModal([&](tk::Window& w) {
        EXPECT_EQ(&w, &inner.window);
        inner.ok->userClick();
    });
    EXPECT_EQ(outer.window.runModal(), tk::ModalResponse::Stop);
    EXPECT_EQ(driver->modalRuns(), (std::vector<std::string>{"Profiles", "Inner"}));
    // Both steps were used, so the refused run took none.
    EXPECT_EQ(driver->pendingSteps(), 0u);
}

TEST(ModalWithoutDriver, EndsAtOnce) {
    tk::Window window;
    EXPECT_EQ(window.runModal(), tk::ModalResponse::Abort);
    EXPECT_FALSE(window.isModal());
    tk::OpenPanel panel;
    EXPECT_EQ(panel.runModalForDirectory("/tmp"), tk::PanelResponse::Cancel);
    EXPECT_EQ(panel.path(), "");
}

TEST(Window, CenterOnTheScreen) {
    tk::Window window({{5, 5}, {400, 300}});
    EXPECT_EQ(window.contentView()->frame(), (tk::Rect{{0, 0}, {400, 300}}));
    window.center();
    const tk::Rect screen = tk::Application::shared().screenFrame();
    // Half of the leftover width is added to the screen's own origin: a screen 1000 wide starting
    // at 0 would give (1000 - 400) / 2 = 300. The earlier origin 5,5 plays no part.
    EXPECT_EQ(window.frame().origin.x, screen.origin.x + (screen.size.width - 400) / 2);
    EXPECT_EQ(window.frame().origin.y, screen.origin.y + (screen.size.height - 300) / 2);
    EXPECT_EQ(window.frame().size, (tk::Size{400, 300}));
}

TEST(Window, ContentViewFollowsTheFrame) {
    tk::Window window;
    auto content = std::make_shared<tk::View>();
    window.setContentView(content);
    window.setFrame({{0, 0}, {640, 480}});
    EXPECT_EQ(content->frame(), (tk::Rect{{0, 0}, {640, 480}}));
    // Null is ignored and the former content view stays in place.
    window.setContentView(nullptr);
    EXPECT_EQ(window.contentView(), content.get()) << "a window always has a content view";
}

TEST_F(Modal, OpenPanelTakesTheDriversAnswer) {
    // Answers are used in queue order: a path gives OK, and an empty optional means the person
    // cancelled. With the queue used up, the third call cancels too.
    driver->onOpenPanel(std::string("/Library/Printers/x.icc"));
    driver->onOpenPanel(std::nullopt);
    tk::OpenPanel panel;
    EXPECT_EQ(panel.runModalForDirectory("/Library/Printers"), tk::PanelResponse::OK);
    EXPECT_EQ(panel.path(), "/Library/Printers/x.icc");
    EXPECT_EQ(panel.runModalForDirectory("/other"), tk::PanelResponse::Cancel);
    EXPECT_EQ(panel.path(), "") << "a cancelled panel keeps no earlier choice";
    EXPECT_EQ(panel.runModalForDirectory("/third"), tk::PanelResponse::Cancel) << "no answer queued";
    // The directory is recorded for each request, including the cancelled one and the one that
    // found no answer.
    EXPECT_EQ(driver->openPanelDirectories(), (std::vector<std::string>{"/Library/Printers", "/other", "/third"}));
}

}  // namespace
