// main.cpp -- vexa-view [SCENE_DIR]: a scene's models as the game draws them, with the checker's findings
#include "dialogs/config_store.h"
#include "tools/check/scene_dir.h"
#include "tools/view/viewer_frame.h"

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/image.h>

namespace {

// Starts the viewer on one scene directory. wxApp::OnInit runs the two command-line hooks, so
// m_sceneDir holds the argument, if there was one, by the time OnInit goes on to choose the scene
// and open the frame.
class ViewerApp : public wxApp {
public:
    void OnInitCmdLine(wxCmdLineParser& parser) override
    {
        wxApp::OnInitCmdLine(parser);
        parser.AddParam("SCENE_DIR", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
        parser.SetLogo("Shows a Vexa scene's models (by default the scene the game is set to) as the game draws "
                       "them, with the faults that vexa-check finds marked in red.");
    }

    bool OnCmdLineParsed(wxCmdLineParser& parser) override
    {
        if (parser.GetParamCount() > 0) {
            m_sceneDir = parser.GetParam(0);
        }
        return wxApp::OnCmdLineParsed(parser);
    }

    bool OnInit() override
    {
        // False ends the program before a window opens, as after a request for help or a bad
        // argument.
        if (!wxApp::OnInit()) {
            return false;
        }
        wxInitAllImageHandlers();
        if (m_sceneDir.empty()) {
            // The game's configuration store, whatever this program is called.
            SetAppName(kGameAppName);
            m_sceneDir = ReadGameScenePath();
        }
        // Not deleted here: wxWidgets destroys a top-level window itself once it is closed.
        ViewerFrame* frame = new ViewerFrame(WithoutTrailingSlash(m_sceneDir));
        frame->Show();
        return true;
    }

private:
    wxString m_sceneDir;
};

}  // namespace

wxIMPLEMENT_APP(ViewerApp);
