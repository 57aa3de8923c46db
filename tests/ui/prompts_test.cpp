/*
 * Tests the prompt services through which the program shows messages, confirmations, inputs and
 * modal dialogs, all reached through ui::prompts(). ConsolePrompts writes each prompt as one line
 * and answers at once, with the default or as cancelled. ScopedPrompts installs a service for a
 * scope and restores the previous one. ScriptedPrompts answers from a queue of expectations,
 * records what was shown, and reports mismatches and leftovers to a failure handler, throwing
 * ScriptFailure when none is set. ui::setBeforeWait installs a step that each prompt runs before
 * it waits.
 */
#include "platform/ui/console_prompts.h"
#include "platform/ui/prompts.h"
#include "platform/ui/scripted_prompts.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "tests/fixtures/qt_app.h"

#include <sstream>

namespace {

TEST(ConsolePrompts, WritesEveryPromptAndAnswersWithoutWaiting)
{
    // The fixture's Qt application must exist before any QDialog is built.
    app();
    std::ostringstream out;
    ui::ConsolePrompts console(out);
    console.error("Your Configuration Files are Corrupt!");
    // Carriage returns, alone or followed by a newline, become " / ", so each prompt stays on one
    // output line.
    console.showMessage("Line one\rline two\r\nthree");
    // confirm answers with the given default, and with Yes when none is given.
    EXPECT_EQ(console.confirm("Delete quote?", ui::Answer::No), ui::Answer::No);
    EXPECT_EQ(console.confirm("Continue?"), ui::Answer::Yes);
    // Both inputs are logged as cancelled: input gives no value, while inputBox returns its
    // default text.
    EXPECT_EQ(console.input("Password Request", "Enter Password", "secret", true), std::nullopt);
    EXPECT_EQ(console.inputBox("Find", "Enter Last Name:", "Smith"), "Smith");
    QDialog dialog;
    dialog.setWindowTitle("Logon");
    // The dialog is never shown; runModal returns Rejected and logs the window title.
    EXPECT_EQ(console.runModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(out.str(), "Error: Your Configuration Files are Corrupt!\n"
                         "Message: Line one / line two / three\n"
                         "Question: Delete quote? [Yes/No] -> No\n"
                         "Question: Continue? [Yes/No] -> Yes\n"
                         "Input: Password Request / Enter Password -> cancelled\n"
                         "Input: Find / Enter Last Name: -> cancelled\n"
                         "Dialog: Logon -> cancelled\n");
    EXPECT_EQ(out.str().find("secret"), std::string::npos); // a password is never echoed
}

TEST(PromptService, ScopedServicesNestAndRestore)
{
    // setPrompts installs the program-wide service, and each ScopedPrompts overrides it for its
    // block, restoring the one before it in reverse order of nesting.
    ui::ConsolePrompts program;
    ui::setPrompts(&program);
    EXPECT_EQ(&ui::prompts(), &program);
    {
        ui::ScriptedPrompts outer;
        ui::ScopedPrompts useOuter(outer);
        {
            ui::ScriptedPrompts inner;
            ui::ScopedPrompts useInner(inner);
            EXPECT_EQ(&ui::prompts(), &inner);
        }
        EXPECT_EQ(&ui::prompts(), &outer);
    }
    EXPECT_EQ(&ui::prompts(), &program);
    ui::setPrompts(nullptr);
    // With no service set, prompts() falls back to a ConsolePrompts.
    EXPECT_NE(dynamic_cast<ui::ConsolePrompts *>(&ui::prompts()), nullptr);
}

class ScriptedPromptsTest : public testing::Test
{
protected:
    ScriptedPromptsTest()
    {
        // Failures go into m_failures instead of being thrown, so a test can count them and read
        // their text.
        m_script.setFailureHandler([this](const std::string &m) { m_failures.push_back(m); });
    }
    std::vector<std::string> m_failures; // outlives the script, whose end may still report
    ui::ScriptedPrompts m_script;
};

TEST_F(ScriptedPromptsTest, AnswersInOrderAndRecordsWhatWasShown)
{
    // Expectations match on kind and on text contained in the prompt, so "Not Found" matches
    // "Style 12 Not Found". The nullopt answer cancels the password input, and inputBox then
    // returns its default "".
    m_script.expectMessage(ui::MessageKind::Information, "Not Found")
        .expectConfirm("Delete", ui::Answer::No)
        .expectInput("Special Multiplier Code", std::string("AB12"))
        .expectInput("Enter Password", std::nullopt)
        .expectMessage(ui::MessageKind::Plain, "Customer Number");
    ui::ScopedPrompts use(m_script);
    ui::prompts().information("Style 12 Not Found");
    EXPECT_FALSE(ui::prompts().confirmYes("Delete this quote?"));
    EXPECT_EQ(ui::prompts().input("Special Multiplier Code", "Please enter code.", ""), "AB12");
    EXPECT_EQ(ui::prompts().inputBox("Password Request", "Enter Password", "", true), "");
    // A message in columns answers a message's expectation and is recorded as in columns.
    ui::prompts().messageInColumns(ui::MessageKind::Plain, "Customer Number  -  See Setup");
    // All five expectations were used, none failed, and each prompt left one record.
    EXPECT_EQ(m_script.pending(), 0u);
    EXPECT_TRUE(m_failures.empty());
    ASSERT_EQ(m_script.shown().size(), 5u);
    EXPECT_EQ(m_script.shown()[0].text, "Style 12 Not Found");
    EXPECT_FALSE(m_script.shown()[0].inColumns);
    // An input is recorded as its title and prompt joined by " / ".
    EXPECT_EQ(m_script.shown()[2].text, "Special Multiplier Code / Please enter code.");
    EXPECT_TRUE(m_script.shown()[4].inColumns);
}

// Every kind of prompt runs the program's step before it waits for the dealer, and each runs
// it before the answer is taken (the step sees nothing of the prompt yet).
TEST_F(ScriptedPromptsTest, EveryPromptRunsTheStepBeforeWaitingFirst)
{
    // The step is a lambda without captures, so it reaches the script and its record through
    // statics.
    static std::vector<std::size_t> shownAtStep;
    shownAtStep.clear();
    static ui::ScriptedPrompts *script = nullptr;
    script = &m_script;
    // Each run of the step records how many prompts were shown so far; 0 to 4 proves it runs
    // before the prompt is recorded.
    ui::setBeforeWait([] { shownAtStep.push_back(script->shown().size()); });
    QDialog dialog;
    m_script.expectMessage(ui::MessageKind::Warning, "Low")
        .expectMessage(ui::MessageKind::Plain, "Columns")
        .expectConfirm("Delete", ui::Answer::Yes)
        .expectInput("Code", std::string("X"))
        .expectDialog("", [](QDialog &) { return int(QDialog::Accepted); });
    ui::ScopedPrompts use(m_script);
    ui::prompts().warning("Low disk");
    ui::prompts().messageInColumns(ui::MessageKind::Plain, "Columns  1  2");
    ui::prompts().confirmYes("Delete it?");
    ui::prompts().input("Code", "Enter", "");
    ui::prompts().runModal(dialog);
    // With the step cleared, the later message adds no entry, and since it was not expected it is
    // the one failure.
    ui::setBeforeWait(nullptr);
    ui::prompts().information("no step now");
    EXPECT_EQ(shownAtStep, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m_failures.size(), 1u) << "the last message was not expected";
}

TEST_F(ScriptedPromptsTest, UnexpectedAndMismatchedPromptsFailWithTheirText)
{
    // Nothing is queued yet, so this message fails at once.
    m_script.information("Quote Has No Cabinets Selected");
    m_script.expectConfirm("Transmit", ui::Answer::Yes);
    // Right text, wrong kind: a warning is not the confirmation the script waits for.
    m_script.warning("Transmit failed");
    // Right kind, wrong text.
    EXPECT_EQ(m_script.confirm("Delete?", ui::Answer::No), ui::Answer::No);
    m_script.expectMessage(ui::MessageKind::Error, "x");
    m_script.information("x"); // wrong message kind
    ASSERT_EQ(m_failures.size(), 4u);
    EXPECT_NE(m_failures[0].find("Quote Has No Cabinets Selected"), std::string::npos);
    EXPECT_NE(m_failures[1].find("Transmit failed"), std::string::npos);
    EXPECT_NE(m_failures[1].find("confirmation containing \"Transmit\""), std::string::npos);
    EXPECT_NE(m_failures[2].find("Delete?"), std::string::npos);
    EXPECT_NE(m_failures[3].find("Information message: \"x\""), std::string::npos);
    // The mismatches consumed nothing: both expectations are still pending.
    EXPECT_EQ(m_script.pending(), 2u);
    // verify reports each pending expectation as never shown and empties the queue, adding two
    // failures.
    m_script.verify();
    ASSERT_EQ(m_failures.size(), 6u);
    EXPECT_NE(m_failures[4].find("never shown"), std::string::npos);
    EXPECT_EQ(m_script.pending(), 0u);
}

TEST_F(ScriptedPromptsTest, LeftoverExpectationsFailWhenTheScriptEnds)
{
    // Declared before the script so it still exists when the script's destructor reports the unmet
    // confirmation.
    std::vector<std::string> failures;
    {
        ui::ScriptedPrompts script;
        script.setFailureHandler([&](const std::string &m) { failures.push_back(m); });
        script.expectConfirm("Install now?", ui::Answer::Yes);
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Install now?"), std::string::npos);
}

TEST(ScriptedPromptsDefault, WithoutAHandlerAnUnexpectedPromptThrows)
{
    ui::ScriptedPrompts script;
    // With no handler set, the failure surfaces as ScriptFailure.
    EXPECT_THROW(script.error("boom"), ui::ScriptFailure);
}

TEST_F(ScriptedPromptsTest, DialogsAreDrivenByTheScriptAndNeverShown)
{
    app();
    QDialog dialog;
    dialog.setObjectName("dlgLogon");
    auto *user = new QLineEdit(&dialog);
    user->setObjectName("UserName");
    // The expectation matches the dialog's object name. The callback fills the dialog's fields
    // while it stays hidden, and its return value becomes the dialog's result.
    m_script.expectDialog("dlgLogon", [](QDialog &d) {
        EXPECT_FALSE(d.isVisible());
        d.findChild<QLineEdit *>("UserName")->setText("SALES1");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(m_script.runModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(user->text(), "SALES1");
    // The second run is not expected; it returns Rejected, and the failure text names the dialog
    // by this title.
    dialog.setWindowTitle("Drive Prompt");
    EXPECT_EQ(m_script.runModal(dialog), QDialog::Rejected); // not expected
    ASSERT_EQ(m_failures.size(), 1u);
    EXPECT_NE(m_failures[0].find("Drive Prompt"), std::string::npos);
}

} // namespace
