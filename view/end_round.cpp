// end_round.cpp -- the end of a round: the ships stop, the AI pilots land and the scores are shown
#include "view/tu_t_form_area.h"

#include <wx/cursor.h>
#include <wx/msgdlg.h>

namespace {

constexpr int kControlAxes = 4;
constexpr int kControlModeReal = 2;

wxString ScoreText(const ObjectArray<Ship>& ships, unsigned shipCount)
{
    wxString text = "Time is over\n";
    text += wxString::Format("Your Score  %d ships destroyed\n", ships[0]->GetKills());
    for (unsigned i = 1; i < shipCount; ++i) {
        text += wxString::Format("AI Ship %d %d ships destroyed\n", static_cast<int>(i), ships[i]->GetKills());
    }
    return text;
}

}  // namespace

void TuTFormArea::EndRound()
{
    SetCursor(wxCursor(wxCURSOR_ARROW));
    m_aiEnabled = 0;
    for (unsigned i = 0; i < m_shipCount; ++i) {
        for (int axis = 0; axis < kControlAxes; ++axis) {
            m_ships[i]->SetInput(axis, 0.0f);
        }
    }
    const wxString text = ScoreText(m_ships, m_shipCount);
    // Cleared before the box: its event loop keeps calling the idle handler, which must then do nothing.
    *m_running = 0;
    *m_controlMode = kControlModeReal;
    wxMessageBox(text, "Information", wxOK | wxICON_INFORMATION, this);
}
