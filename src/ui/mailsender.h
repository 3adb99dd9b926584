#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

class UserInteraction;

// A message handed to the user's mail program for editing and sending.
struct MailMessage
{
    QString subject;
    QString body;
    QString attachment; // full path, or empty
    QString senderName;
    QString senderAddress;
    QString recipientName;
    QString recipientAddress;
};

// Runs a program with an argument list (never through a shell) and returns
// its exit code; kNotStarted when it could not be started.
class ProcessLauncher
{
public:
    static constexpr int kNotStarted = -2;
    virtual ~ProcessLauncher() = default;
    virtual int run(const QString& program, const QStringList& arguments) = 0;
};

class SystemProcessLauncher : public ProcessLauncher
{
public:
    int run(const QString& program, const QStringList& arguments) override;
};

// Said when the customer's e-mail field holds anything but a plain address.
inline const QString kNotAMailAddress =
    QStringLiteral("The customer's e-mail field \"%1\" is not a plain e-mail address "
                   "(name@domain): the report is sent without a recipient.");

// A plain address "local@domain": one "@" with text on both sides; no
// scheme (":"), no "?", "&", "%", no white space or control characters, and
// no leading "-". Nothing else is handed on as a recipient.
bool IsPlainMailAddress(const QString& address);

// The desktop's mail composer: "xdg-email" with one argument per item. A
// recipient that is not a plain address is left out.
QStringList MailArguments(const MailMessage& message);

// Hands the message to the mail program and returns a mail result code
// (0 success, 1 the mail function is missing, 2 general failure, 6 access
// denied, 11 attachment not found, 17 invalid message). A code above 3
// shows "Error detected while sending mail [<name>]"; a missing mail
// function shows "E-Mail function [MAPI] is not available.".
int SendMapiMail(const MailMessage& message, ProcessLauncher& launcher, UserInteraction& ui);

// The name of a mail result code: "SUCCESS", "USER_ABORT", ... "UNKNOWN".
QString MapiResultName(int code);

} // namespace quillon
