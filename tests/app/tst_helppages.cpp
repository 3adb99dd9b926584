// What ships beside the program for the user to read: the help pages the
// program opens and the links between them, the figures the pages quote
// against the batch tool's calculation, the manual pages against --help,
// and the series flyers.

#include "ui/documents.h"
#include "workflow/helptopics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace quillon;

namespace {

// The help pages checked are the copies beside the built program, not the ones in the source tree.
const QString kHelpFolder = QStringLiteral(QUILLON_PROGRAM_DIR "/help");

// Returns an empty string when the file cannot be opened, so a missing page fails on a later
// content check rather than here.
QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QStringList helpPages()
{
    // Lists only the .html files, sorted by name, so the data rows keep a stable order.
    return QDir(kHelpFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// The targets of href and src attributes of a page.
QStringList linksOf(const QString& html)
{
    // Captures the double-quoted value of every href or src attribute: href="Step1.html#top"
    // yields "Step1.html#top". Values in single quotes are not matched.
    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    QStringList links;
    for (auto it = link.globalMatch(html); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

bool isExternal(const QString& link)
{
    // Only these three schemes count as external. Every other link is treated as a file in the
    // help folder.
    return link.startsWith(u"http:") || link.startsWith(u"https:") || link.startsWith(u"mailto:");
}

// Runs a program and returns its stdout; empty when it failed.
QByteArray run(const QString& program, const QStringList& arguments)
{
    // Forces the offscreen platform so both programs can run without a display. A timeout, a crash
    // or a nonzero exit code all yield an empty result.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// "totals.pcc2.current_a.4": object keys and array indices.
QJsonValue resolve(const QJsonObject& root, const QString& path)
{
    // Walks the JSON document one dot-separated part at a time. A part that parses as an integer
    // indexes an array, and any other part is an object key. "totals.pcc2.current_a.4" reads key
    // totals, key pcc2, key current_a, then element 4. A missing step yields an undefined value,
    // which the caller's isDouble check rejects.
    QJsonValue value = root;
    for (const QString& part : path.split(u'.')) {
        bool isIndex = false;
        const int index = part.toInt(&isIndex);
        value = isIndex ? value.toArray().at(index) : value.toObject().value(part);
    }
    return value;
}

// The usage lines of "--help" and the synopsis of a manual page, with the
// manual's escaped hyphens read back.
QStringList usageLines(const QByteArray& help)
{
    // Keeps every trimmed non-blank line except the "usage:" heading, so the indentation of the
    // help output does not matter.
    QStringList lines;
    for (const QString& line : QString::fromUtf8(help).split(u'\n')) {
        if (!line.trimmed().isEmpty() && line.trimmed() != u"usage:")
            lines << line.trimmed();
    }
    return lines;
}

QStringList synopsisLines(const QString& manual)
{
    // Takes the text between the ".SH SYNOPSIS\n.nf\n" header and the next "\n.fi\n" after it,
    // which is one synopsis line per entry.
    const qsizetype from = manual.indexOf(QStringLiteral(".SH SYNOPSIS\n.nf\n"));
    const qsizetype to = manual.indexOf(QStringLiteral("\n.fi\n"), from);
    // Either marker missing yields an empty list, which then fails the comparison with the usage
    // lines.
    if (from < 0 || to < 0)
        return {};
    // Starts just past the header, so the header itself is not part of the block.
    const qsizetype start = from + qsizetype(qstrlen(".SH SYNOPSIS\n.nf\n"));
    QString block = manual.mid(start, to - start);
    // The manual writes hyphens as "\-". Reading them back makes "\-\-help" compare equal to
    // "--help".
    block.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    return block.split(u'\n');
}

} // namespace

// Checks the files that ship beside the program without building any window, which is why the main
// macro below is the GUI-less one.
class HelpPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTopicTheProgramOpensExists();
    void everyLinkResolves_data();
    void everyLinkResolves();
    void everyPageIsReachableFromTheContents();
    void workedFiguresAreTheProgramsOwn_data();
    void workedFiguresAreTheProgramsOwn();
    void manualPagesAgreeWithHelp_data();
    void manualPagesAgreeWithHelp();
    void flyersLieBesideTheProgram();
};

void HelpPagesTest::everyTopicTheProgramOpensExists()
{
    // The contents topic must be among the topics the program opens, and the file of each topic
    // must exist in the help folder.
    QVERIFY(allHelpTopics().contains(kHelpContents));
    for (const QString& topic : allHelpTopics())
        QVERIFY2(QFileInfo(helpTopicFile(kHelpFolder, topic)).isFile(), qPrintable(topic));
}

void HelpPagesTest::everyLinkResolves_data()
{
    QTest::addColumn<QString>("page");
    const QStringList pages = helpPages();
    // Requiring at least 20 pages makes an empty or misplaced help folder fail, instead of passing
    // with no rows.
    QVERIFY(pages.size() >= 20);
    for (const QString& page : pages)
        QTest::newRow(qPrintable(page)) << page;
}

// Every page, picture and anchor a page points to is there; every page uses
// the one stylesheet.
void HelpPagesTest::everyLinkResolves()
{
    QFETCH(QString, page);
    const QString html = readText(QDir(kHelpFolder).filePath(page));
    QVERIFY(html.contains(QStringLiteral("<link rel=\"stylesheet\" href=\"help.css\">")));
    for (const QString& link : linksOf(html)) {
        if (isExternal(link))
            continue;
        // A link such as "page.html#part" is split at '#'. An empty file part, as in "#part",
        // refers to the page itself.
        const qsizetype hash = link.indexOf(u'#');
        const QString file = hash < 0 ? link : link.left(hash);
        const QString target = file.isEmpty() ? page : file;
        const QString path = QDir(kHelpFolder).filePath(target);
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(page + QStringLiteral(" -> ") + link));
        if (hash >= 0) {
            // The anchor must appear as id="part" in the target page. An anchor given only through
            // a name attribute does not satisfy it.
            const QString anchor = QStringLiteral("id=\"%1\"").arg(link.mid(hash + 1));
            QVERIFY2(readText(path).contains(anchor),
                     qPrintable(page + QStringLiteral(" -> ") + link));
        }
    }
}

// Runs a breadth-first walk from the contents page. Only links ending in .html are followed, with
// anchors cut off and each page queued once, and every page in the folder must be reached.
void HelpPagesTest::everyPageIsReachableFromTheContents()
{
    // The contents topic is resolved with an empty folder, so it compares with the bare file names
    // used in links and in helpPages().
    QSet<QString> reached{helpTopicFile({}, kHelpContents)};
    QStringList queue{helpTopicFile({}, kHelpContents)};
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        for (const QString& link : linksOf(readText(QDir(kHelpFolder).filePath(page)))) {
            const QString file = link.section(u'#', 0, 0);
            if (file.endsWith(u".html") && !isExternal(file) && !reached.contains(file)) {
                reached.insert(file);
                queue << file;
            }
        }
    }
    for (const QString& page : helpPages())
        QVERIFY2(reached.contains(page), qPrintable(page));
}

// Each row names a page, the project whose figures it quotes, and the least number of marked
// figures it must contain.
void HelpPagesTest::workedFiguresAreTheProgramsOwn_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("project");
    QTest::addColumn<int>("atLeast");
    QTest::newRow("the method's worked example")
        << QStringLiteral("Method.html")
        << QDir(kHelpFolder).filePath(QStringLiteral("Worked_Example.QLX1KProj")) << 20;
    QTest::newRow("the guided tour's water plant")
        << QStringLiteral("Tour.html")
        << QStringLiteral(QUILLON_SOURCE_DIR "/data/examples/WATER_PLANT.QLX1KProj") << 10;
}

// The figures the pages quote are the program's own: every figure marked in
// a page equals the batch tool's result for its project, rounded as printed.
void HelpPagesTest::workedFiguresAreTheProgramsOwn()
{
    QFETCH(QString, page);
    QFETCH(QString, project);
    QFETCH(int, atLeast);
    // The batch tool prints its results as JSON. If the tool fails, run() returns nothing and the
    // schema check below fails.
    const QByteArray json = run(QStringLiteral(QUILLON_CLI),
                                {QStringLiteral("calc"), project, QStringLiteral("--json")});
    const QJsonObject results = QJsonDocument::fromJson(json).object();
    QCOMPARE(results.value(QStringLiteral("schema")).toString(),
             QStringLiteral("quillon-results/1"));

    // A marked figure is a calc span carrying the JSON path of the result, a one-digit decimal
    // count and the printed text, for example data-result="totals.pcc2.current_a.4"
    // data-decimals="1".
    static const QRegularExpression figure(QStringLiteral(
        "<span class=\"calc\" data-result=\"([^\"]+)\" data-decimals=\"(\\d)\">([^<]*)</span>"));
    const QString html = readText(QDir(kHelpFolder).filePath(page));
    int checked = 0;
    for (auto it = figure.globalMatch(html); it.hasNext(); ++checked) {
        const QRegularExpressionMatch m = it.next();
        const QJsonValue value = resolve(results, m.captured(1));
        QVERIFY2(value.isDouble(), qPrintable(m.captured(1)));
        // The comparison is of text: the result printed with 'f' and the given decimals, so 12.345
        // with one decimal must read "12.3".
        QCOMPARE(m.captured(3), QString::number(value.toDouble(), 'f', m.captured(2).toInt()));
    }
    QVERIFY(checked >= atLeast);
    // Every class="calc" in the page must also be a full match of the pattern. A mistyped span
    // therefore breaks the count instead of being skipped quietly.
    QCOMPARE(checked, int(html.count(QStringLiteral("class=\"calc\""))));
}

void HelpPagesTest::manualPagesAgreeWithHelp_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("manual");
    QTest::newRow("quillon") << QStringLiteral(QUILLON_PROGRAM) << QStringLiteral("quillon.1");
    QTest::newRow("quillon-cli") << QStringLiteral(QUILLON_CLI) << QStringLiteral("quillon-cli.1");
}

// The synopsis of each manual page is the usage its program prints, plus
// the "--help" line itself.
void HelpPagesTest::manualPagesAgreeWithHelp()
{
    QFETCH(QString, program);
    QFETCH(QString, manual);
    // The usage comes from the built program's own --help output.
    const QStringList usage = usageLines(run(program, {QStringLiteral("--help")}));
    QVERIFY(!usage.isEmpty());
    const QStringList synopsis =
        synopsisLines(readText(QStringLiteral(QUILLON_SOURCE_DIR "/data/man/") + manual));
    // Keeps only the file name of the program path, as the manual writes it, for example
    // "quillon-cli".
    const QString name = QFileInfo(program).fileName();
    QStringList expected = usage;
    // The --help line is added only when the program's usage lacks it, so it never appears twice.
    if (!expected.contains(name + QStringLiteral(" --help")))
        expected << name + QStringLiteral(" --help");
    QCOMPARE(synopsis, expected);
}

void HelpPagesTest::flyersLieBesideTheProgram()
{
    // Every flyer the program offers must exist beside the built program under its exact file
    // name.
    for (const Flyer& flyer : productFlyers())
        QVERIFY2(
            QFileInfo(QDir(QStringLiteral(QUILLON_PROGRAM_DIR)).filePath(flyer.fileName)).isFile(),
            qPrintable(flyer.fileName));
}

// QTEST_GUILESS_MAIN needs no widgets: these checks only read files and start other processes.
QTEST_GUILESS_MAIN(HelpPagesTest)
#include "tst_helppages.moc"
