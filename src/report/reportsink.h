#pragma once

#include "report/reportdocument.h"

#include <functional>

namespace quillon {

// Takes a report page by page: the paper and the page count first, then
// each page in order (the page may be released once the call returns),
// then the end. A call that returns false stops the run.
class ReportPageSink
{
public:
    virtual ~ReportPageSink() = default;
    virtual bool begin(const QSizeF& paperMm, int pageCount) = 0;
    virtual bool addPage(const ReportPage& page) = 0;
    // After the last page; false when the output could not be finished.
    virtual bool finish() = 0;
};

// Keeps every page: for tests, screenshots and other short reports.
class DocumentSink : public ReportPageSink
{
public:
    bool begin(const QSizeF& paperMm, int pageCount) override;
    bool addPage(const ReportPage& page) override;
    bool finish() override { return true; }

    ReportDocument document;
};

// Passes pages on and reports each one: `step(pagesDone, pageCount)`
// returning false stops the run (the user cancelled).
class ProgressSink : public ReportPageSink
{
public:
    using Step = std::function<bool(int done, int total)>;
    ProgressSink(ReportPageSink& target, Step step) : m_target(target), m_step(std::move(step)) {}

    bool begin(const QSizeF& paperMm, int pageCount) override;
    bool addPage(const ReportPage& page) override;
    bool finish() override { return m_target.finish(); }

private:
    ReportPageSink& m_target;
    Step m_step;
    int m_done = 0;
    int m_total = 0;
};

// Hands a prepared report to a sink; true when the sink took all of it.
bool FeedReport(const ReportDocument& document, ReportPageSink& sink);

} // namespace quillon
