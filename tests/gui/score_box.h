// score_box.h -- catches the end-of-round box without showing it, and reads its kills
#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>

// While alive, every "Information" box is answered OK at once and its text kept.
class ScoreBoxCatcher : public wxModalDialogHook {
public:
    ScoreBoxCatcher() { Register(); }
    ~ScoreBoxCatcher() override { Unregister(); }
    ScoreBoxCatcher(const ScoreBoxCatcher&) = delete;
    ScoreBoxCatcher& operator=(const ScoreBoxCatcher&) = delete;

    int Shown() const { return m_shown; }
    const wxString& Text() const { return m_text; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    int m_shown = 0;
    wxString m_text;
};

struct Scores {
    int lines = 0;
    int kills = 0;
};

// "Your Score  N ships destroyed" and "AI Ship i N ships destroyed", one line per ship.
Scores ReadScores(const wxString& text);
