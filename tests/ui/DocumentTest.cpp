/*
 * Checks how a document and its views keep track of each other through attaching, notifying,
 * detaching and the destruction of either side. Each logging view appends what it is told to a
 * log, so one comparison covers both who was called and in what order. A detach shows up as a
 * change with flags 0, sent once the view's document pointer is already null.
 */
#include "ui/Document.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/DocumentView.h"

namespace {

using Log = std::vector<std::string>;

// A view that logs "name attached" and "name changed FLAGS" (with "detached" when its
// document was cleared first) and may react to a change.
class LoggingView : public DocumentView {
public:
    LoggingView(std::string name, Log& log) : DocumentView(nullptr), name_(std::move(name)), log_(log) {}

    void OnAttached() override { log_.push_back(name_ + " attached"); }
    void OnDocumentChanged(const void*, uint32_t flags) override {
        log_.push_back(name_ + " changed " + std::to_string(flags) + (GetDocument() ? "" : " detached"));
        // Runs after the entry is logged, so whatever the reaction causes comes later in the log.
        if (reaction) reaction();
    }
    std::function<void()> reaction;

private:
    std::string name_;
    Log& log_;
};

class DocumentTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the views hold a reference to it.
    Log log;
    Document document;
    LoggingView a{"a", log};
    LoggingView b{"b", log};
    LoggingView c{"c", log};
};

TEST_F(DocumentTest, ViewsAreAttachedOnceAndToldInAttachOrder) {
    document.AttachView(&b);
    document.AttachView(&a);
    document.AttachView(&b);
    document.AttachView(&c);
    document.NotifyViews(nullptr, 8);
    EXPECT_EQ(log, (Log{"b attached", "a attached", "c attached", "b changed 8", "a changed 8", "c changed 8"}));
    EXPECT_EQ(a.GetDocument(), &document);
    // FirstView restarts a walk that NextView continues from a position the document keeps.
    // Attaching b again neither added it twice nor moved it.
    EXPECT_EQ(document.FirstView(), &b);
    EXPECT_EQ(document.NextView(), &a);
    EXPECT_EQ(document.NextView(), &c);
    EXPECT_EQ(document.NextView(), nullptr);
}

TEST_F(DocumentTest, DetachingTellsTheViewAfterItsDocumentIsCleared) {
    document.DetachView(&a);
    EXPECT_TRUE(log.empty()) << "not attached: nothing";
    document.AttachView(&a);
    document.DetachView(&a);
    EXPECT_EQ(log, (Log{"a attached", "a changed 0 detached"}));
    EXPECT_EQ(a.GetDocument(), nullptr);
    document.NotifyViews(nullptr, 1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(DocumentTest, DestroyedViewLeavesItsDocument) {
    auto view = std::make_unique<LoggingView>("v", log);
    document.AttachView(view.get());
    document.AttachView(&a);
    view.reset();
    EXPECT_EQ(document.FirstView(), &a);
    EXPECT_EQ(document.NextView(), nullptr);
    log.clear();
    document.NotifyViews(nullptr, 2);
    EXPECT_EQ(log, (Log{"a changed 2"}));
}

TEST_F(DocumentTest, ResetDetachesEveryViewAndForgetsTheName) {
    document.SetName("Project");
    document.Open("/tmp/project.zdp");
    document.AttachView(&a);
    document.AttachView(&b);
    // The result is 1 with two views attached, so it is not a count of them.
    EXPECT_EQ(document.Reset(), 1);
    EXPECT_STREQ(document.Name().Text(), "(unnamed)");
    EXPECT_STREQ(document.FileName().Text(), "/tmp/project.zdp");
    EXPECT_EQ(document.FirstView(), nullptr);
    EXPECT_EQ(b.GetDocument(), nullptr);
}

// A view told of a change may leave the document, or take another view with it, before the
// walk reaches the others.
TEST_F(DocumentTest, ViewsMayComeAndGoWhileTheyAreTold) {
    auto doomed = std::make_unique<LoggingView>("d", log);
    document.AttachView(&a);
    document.AttachView(doomed.get());
    document.AttachView(&b);
    document.AttachView(&c);
    // Detaching a sends it another change, so this reaction runs again inside itself: the inner
    // call finds a already detached and destroys d, and the outer reset then finds the pointer
    // empty. d is gone before its turn and logs nothing.
    a.reaction = [&] {
        document.DetachView(&a);
        doomed.reset();
    };
    // c leaves before the walk reaches it, so it hears the detach's 0 but not the 4.
    b.reaction = [&] { document.DetachView(&c); };
    log.clear();
    document.NotifyViews(nullptr, 4);
    EXPECT_EQ(log, (Log{"a changed 4", "a changed 0 detached", "b changed 4", "c changed 0 detached"}));
    EXPECT_FALSE(document.IsAttached(&a));
}

TEST(DocumentViewTest, DestroyingADocumentDetachesItsViews) {
    Log log;
    LoggingView view("v", log);
    {
        // The inner scope destroys the document while the view is still alive.
        Document document;
        document.AttachView(&view);
    }
    EXPECT_EQ(view.GetDocument(), nullptr);
    EXPECT_EQ(log, (Log{"v attached", "v changed 0 detached"}));
}

}  // namespace
