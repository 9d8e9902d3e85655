// score_box.cpp -- catches the end-of-round box without showing it, and reads its kills
#include "tests/gui/score_box.h"

#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

#include <cstdio>

// Answers the end-of-round box from wxWidgets' modal hook, where a result other than wxID_NONE
// ends the dialog unshown, then sums the kills in its text.
int ScoreBoxCatcher::Enter(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (box == nullptr || box->GetCaption() != "Information") {
        return wxID_NONE;
    }
    ++m_shown;
    m_text = box->GetMessage();
    return wxID_OK;
}

Scores ReadScores(const wxString& text)
{
    Scores scores;
    for (const wxString& line : wxSplit(text, '\n')) {
        int ship = 0;
        int kills = 0;
        // A blank in the format matches any run of white space, so two spaces before the number
        // still fit.
        if (std::sscanf(line.utf8_str(), "Your Score %d ships destroyed", &kills) == 1 ||
            std::sscanf(line.utf8_str(), "AI Ship %d %d ships destroyed", &ship, &kills) == 2) {
            ++scores.lines;
            scores.kills += kills;
        }
    }
    return scores;
}
