// gui_test_main.cpp -- runs the GUI tests inside a real wxApp with a running event loop
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/dialog.h>
#include <wx/init.h>

#include "gui_test_support.h"

namespace {

// The dialog that RunModal is showing; the hook lets it through.
wxDialog* g_realModalDialog = nullptr;

// wx asserts become test failures: a debug build's assert dialog would block forever.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assert in " << func.utf8_str() << ": " << cond.utf8_str()
                                          << " " << msg.utf8_str();
}

// Last in the chain of modal hooks: a dialog that no test expected fails the test and is cancelled.
class UnexpectedDialogHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        if (dialog == g_realModalDialog) {
            return wxID_NONE;
        }
        ADD_FAILURE() << "unexpected modal dialog: \"" << dialog->GetTitle().utf8_str() << "\"";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class GuiTestApp : public wxApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        m_hook.Register();
        CallAfter([this] {
            m_result = RUN_ALL_TESTS();
            ExitMainLoop();
        });
        return true;
    }
    int OnExit() override
    {
        m_hook.Unregister();
        return m_result;
    }
    int Result() const { return m_result; }

private:
    UnexpectedDialogHook m_hook;
    int m_result = 1;
};

}  // namespace

int RunModal(wxDialog* dialog, std::function<void()> steps)
{
    wxDialog* const outer = g_realModalDialog;
    g_realModalDialog = dialog;
    dialog->CallAfter([dialog, steps] {
        steps();
        if (dialog->IsModal()) {
            ADD_FAILURE() << "the dialog \"" << dialog->GetTitle().utf8_str() << "\" is still open";
            dialog->EndModal(-1);
        }
    });
    const int result = dialog->ShowModal();
    g_realModalDialog = outer;
    return result;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (the build does it to register each one with ctest) needs no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    wxSetAssertHandler(FailOnAssert);
    auto* app = new GuiTestApp;
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        return 1;
    }
    wxTheApp->OnRun();
    const int result = app->Result();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
