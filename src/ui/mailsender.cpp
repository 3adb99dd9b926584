/*
 * Hands a MailMessage to the desktop's mail composer by running xdg-email with one argument per
 * item, and turns the program's exit code into a mail result code. MailArguments builds the list
 * and leaves out any recipient that IsPlainMailAddress rejects. SendMapiMail runs the list through
 * a ProcessLauncher and maps the exit code. For a missing mail function or a code above 3 it shows
 * a message, taking the code's name from MapiResultName.
 */
#include "ui/mailsender.h"

#include "workflow/interaction.h"

#include <QProcess>

#include <map>

namespace quillon {

namespace {

// xdg-email's exit codes.
constexpr int kXdgSyntaxError = 1;
constexpr int kXdgFileMissing = 2;
constexpr int kXdgToolMissing = 3;
constexpr int kXdgActionFailed = 4;
constexpr int kXdgNoPermission = 5;

constexpr int kMailSuccess = 0;
constexpr int kMailFunctionMissing = 1;
constexpr int kMailFailure = 2;
constexpr int kMailAccessDenied = 6;
constexpr int kMailAttachmentNotFound = 11;
constexpr int kMailInvalidMessage = 17;

} // namespace

int SystemProcessLauncher::run(const QString& program, const QStringList& arguments)
{
    // QProcess is given the program and a separate argument list, so each item reaches xdg-email
    // as one argument, spaces and all.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return kNotStarted;
    // The composer is the user's: wait as long as it takes to hand over.
    process.waitForFinished(-1);
    // A crash counts as kXdgActionFailed. SendMapiMail maps that to general failure (2), which is
    // returned without any message.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : kXdgActionFailed;
}

// Examples: "a@b" passes. These fail: "@b" (the "@" is first), "x" (indexOf gives -1), "a@b@c"
// (two "@"), "a@" (nothing after the "@") and "-a@b". A leading "-" is refused so the address
// cannot be read as an option by the program it is passed to.
bool IsPlainMailAddress(const QString& address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at != address.lastIndexOf(u'@') || at == address.size() - 1 ||
        address.startsWith(u'-'))
        return false;
    for (const QChar c : address) {
        if (c == u':' || c == u'?' || c == u'&' || c == u'%' || c.isSpace() ||
            c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QStringList MailArguments(const MailMessage& message)
{
    // An empty field adds nothing. Subject "Report" with recipient "a@b" gives: --utf8 --subject
    // Report a@b.
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    if (!message.attachment.isEmpty())
        arguments << QStringLiteral("--attach") << message.attachment;
    // The composer takes the recipient's address; it offers no sender.
    if (IsPlainMailAddress(message.recipientAddress))
        arguments << message.recipientAddress;
    return arguments;
}

int SendMapiMail(const MailMessage& message, ProcessLauncher& launcher, UserInteraction& ui)
{
    const int exit = launcher.run(QStringLiteral("xdg-email"), MailArguments(message));
    int result = kMailFailure;
    switch (exit) {
    case 0:
        result = kMailSuccess;
        break;
    // The program not starting at all and xdg-email's own tool-missing code both mean the mail
    // function is missing (1).
    case ProcessLauncher::kNotStarted:
    case kXdgToolMissing:
        result = kMailFunctionMissing;
        break;
    case kXdgSyntaxError:
        result = kMailInvalidMessage;
        break;
    case kXdgFileMissing:
        result = kMailAttachmentNotFound;
        break;
    case kXdgNoPermission:
        result = kMailAccessDenied;
        break;
    default:
        result = kMailFailure;
        break;
    }
    // Only codes above 3 show the error. General failure (2) and success are returned silently.
    if (result == kMailFunctionMissing)
        ui.showMessage(MessageKind::Information,
                       QStringLiteral("E-Mail function [MAPI] is not available."));
    else if (result > 3)
        ui.showMessage(MessageKind::Error, QStringLiteral("Error detected while sending mail [") +
                                               MapiResultName(result) + u']');
    return result;
}

QString MapiResultName(int code)
{
    static const std::map<int, const char*> names{
        {0, "SUCCESS"},
        {1, "USER_ABORT"},
        {2, "EMAIL FAILURE"},
        {3, "LOGON FAILURE"},
        {4, "DISK FULL"},
        {5, "INSUFFICIENT MEMORY"},
        {6, "ACCESS DENIED"},
        {8, "TOO MANY SESSIONS"},
        {9, "TOO MANY FILES"},
        {10, "TOO MANY RECIPIENTS"},
        {11, "ATTACHMENT NOT FOUND"},
        {12, "ATTACHMENT OPEN FAILURE"},
        {13, "ATTACHMENT WRITE FAILURE"},
        {14, "UNKNOWN RECIPIENT"},
        {15, "NO MESSAGES / BAD RECIPIENT"},
        {16, "NO MESSAGES / BAD RECIPIENT"},
        {17, "INVALID MESSAGE"},
        {18, "MESSAGE TOO BIG"},
        {19, "INVALID SESSION"},
        {20, "MAIL TYPE NOT SUPPORTED"},
        {21, "AMBIGUOUS RECIPIENT"},
        {22, "MESSAGE IN USE"},
        {23, "NETWORK FAILURE"},
        {24, "INVALID EDIT FIELDS"},
        {25, "INVALID RECIPIENTS"},
        {26, "NO SUPPORTED"},
    };
    // A code without an entry, such as 7 or -1, gives "UNKNOWN".
    const auto found = names.find(code);
    return QString::fromLatin1(found == names.end() ? "UNKNOWN" : found->second);
}

} // namespace quillon
