// message_box_catcher.cpp -- answers message boxes without showing them, keeps what each said, reads scores
#include "tools/harness/message_box_catcher.h"

#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <utility>

// Answers message boxes in code through the toolkit's modal dialog hook, and turns score texts
// back into numbers. Construction registers the hook; from then on Enter sees a dialog before it
// is shown and records it if it is a message box. BoxesShownBy wraps this around a single action,
// and ReadScores can parse a text line by line.
MessageBoxCatcher::MessageBoxCatcher(std::function<void(const CaughtBox&)> whileOpen)
    : m_whileOpen(std::move(whileOpen))
{
    Register();
}

int MessageBoxCatcher::Enter(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (box == nullptr) {
        // wxID_NONE lets any other kind of dialog open as usual, whereas the wxID_OK below closes
        // the matter without showing the box.
        return wxID_NONE;
    }
    // Stored before the callback runs, which is handed this record.
    m_boxes.push_back({box->GetCaption(), box->GetMessage(), box->GetMessageDialogStyle(), box->GetParent()});
    if (m_whileOpen) {
        m_whileOpen(m_boxes.back());
    }
    return wxID_OK;
}

std::vector<CaughtBox> BoxesShownBy(const std::function<void()>& action)
{
    const MessageBoxCatcher catcher;
    action();
    return catcher.Boxes();
}

namespace {

// A count written as the game writes it: digits only.
bool ReadCount(const wxString& text, int& count)
{
    unsigned long value = 0;
    // The digit test comes first because ToULong alone would also take a sign or leading blanks,
    // such as "+5".
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; }) ||
        !text.ToULong(&value)) {
        return false;
    }
    count = static_cast<int>(value);
    return true;
}

bool ReadScoreLine(const wxString& line, ScoreLine& score)
{
    wxString rest;
    if (!line.EndsWith(" ships destroyed", &rest)) {
        return false;
    }
    wxString kills;
    if (rest.StartsWith("Your Score  ", &kills)) {
        score.ship = 0;
        return ReadCount(kills, score.kills);
    }
    wxString shipAndKills;
    // "AI Ship 2 5 ships destroyed" leaves "2 5" here, giving ship 2 and 5 kills. Without a blank
    // the second half is empty, which ReadCount refuses.
    return rest.StartsWith("AI Ship ", &shipAndKills) && ReadCount(shipAndKills.BeforeFirst(' '), score.ship) &&
           ReadCount(shipAndKills.AfterFirst(' '), score.kills);
}

}  // namespace

int Scores::TotalKills() const
{
    int total = 0;
    for (const ScoreLine& line : lines) {
        total += line.kills;
    }
    return total;
}

Scores ReadScores(const wxString& text)
{
    Scores scores;
    for (const wxString& line : wxSplit(text, '\n')) {
        // A fresh score for each line, since a failed parse may already have set the ship; lines
        // that are no score are dropped.
        ScoreLine score;
        if (ReadScoreLine(line, score)) {
            scores.lines.push_back(score);
        }
    }
    return scores;
}
