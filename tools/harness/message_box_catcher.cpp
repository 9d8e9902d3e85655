// message_box_catcher.cpp -- answers message boxes without showing them, keeps what each said, reads scores
#include "tools/harness/message_box_catcher.h"

#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

#include <cstdio>
#include <utility>

MessageBoxCatcher::MessageBoxCatcher(std::function<void(const CaughtBox&)> whileOpen)
    : m_whileOpen(std::move(whileOpen))
{
    Register();
}

int MessageBoxCatcher::Enter(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (box == nullptr) {
        return wxID_NONE;
    }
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

Scores ReadScores(const wxString& text)
{
    Scores scores;
    for (const wxString& line : wxSplit(text, '\n')) {
        int ship = 0;
        int kills = 0;
        if (std::sscanf(line.utf8_str(), "Your Score %d ships destroyed", &kills) == 1 ||
            std::sscanf(line.utf8_str(), "AI Ship %d %d ships destroyed", &ship, &kills) == 2) {
            ++scores.lines;
            scores.kills += kills;
        }
    }
    return scores;
}
