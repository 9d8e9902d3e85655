// end_round.cpp -- the end of a round: the ships stop, the AI pilots land and the scores are shown
#include "view/tu_t_form_area.h"

#include "sim/round_time.h"

#include <wx/cursor.h>
#include <wx/msgdlg.h>

namespace {

constexpr int kControlModeReal = 2;

}  // namespace

void TuTFormArea::EndRound()
{
    SetCursor(wxCursor(wxCURSOR_ARROW));
    m_aiEnabled = 0;
    ReleaseControls(m_ships, m_shipCount);
    const wxString text = ScoreText(m_ships, m_shipCount);
    // Cleared before the box: its event loop keeps calling the idle handler, which must then do nothing.
    *m_running = 0;
    *m_controlMode = kControlModeReal;
    wxMessageBox(text, "Information", wxOK | wxICON_INFORMATION, this);
}
