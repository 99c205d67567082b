#pragma once
// What the command window's box does with the text typed into it: which
// statement the Enter key runs (a statement may go on over several lines,
// each but the last ending in ";") and how the history grows.

#include <QString>

namespace store::command {

struct Gathered {
    QString statement; // the lines joined, each ";" at a join given way to one blank
    QString typed;     // the text as it stands in the box, from its first character that is not a blank or line break
    int end = 0;       // position just after the statement's last line
    bool goesOn = false; // it ends with ";": Enter starts a new line instead of running it
};

// The statement on the line holding `cursor`, with the lines before it that
// end in ";" and the lines after it while the statement ends in ";". Line
// breaks are CR, LF or the two together.
Gathered gatherStatement(const QString &text, int cursor);

// The window's three texts.
class History {
public:
    // `clearcommandwindow`.
    void clear();
    // After a statement ran: `command` := the trimmed statement; unless
    // `lastcommand` begins with it (an empty statement always does), it becomes
    // `lastcommand` and its typed text joins the history. Returns whether it joined.
    bool record(const Gathered &ran);

    const QString &commandbuffer() const { return buffer_; }
    const QString &command() const { return command_; }
    const QString &lastcommand() const { return last_; }
    // What the box shows: the history and a line for the next statement.
    QString box() const { return buffer_ + '\n'; }

private:
    QString buffer_;
    QString command_;
    QString last_;
};

} // namespace store::command
