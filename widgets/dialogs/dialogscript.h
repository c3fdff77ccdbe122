#pragma once
// What tests use instead of a user: the answers given in advance to the program's
// questions and prompts, and what the program showed. Only the dialogs' own code and the
// tests include this header; the program itself never scripts an answer.

#include <QList>
#include <QString>
#include <QStringList>

enum class DialogButton;

struct ShownDialog
{
    QString caption;
    QString text;
};

struct DialogScript
{
    QList<DialogButton> answers; // next answers of Dialogs::message(), first first
    QStringList typed; // next texts of Dialogs::inputQuery(), first first
    QList<ShownDialog> shown; // the messages, error boxes and prompts shown, the last 100
    bool errorBoxesAnswered = false; // error boxes are recorded, not shown
    int beeps = 0;
};

// The one script of the program, empty until a test fills it.
DialogScript &dialogScript();
