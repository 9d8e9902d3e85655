// end_round.cpp -- the end of a round for the player: the pointer comes back and the scores are shown
#include "view/tu_t_form_area.h"

#include <wx/cursor.h>
#include <wx/msgdlg.h>

void TuTFormArea::EndRound()
{
    // The round has already ended for the ships.
    SetCursor(wxCursor(wxCURSOR_ARROW));
    const wxString text = m_round.Scores();
    m_recorder.Finish(m_round);
    // Cleared before the box: its event loop keeps calling the idle handler, which must then do nothing.
    *m_running = 0;
    *m_controlMode = kControlModeReal;
    wxMessageBox(text, "Information", wxOK | wxICON_INFORMATION, this);
}
