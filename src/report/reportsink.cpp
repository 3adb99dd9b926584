/*
 * Implements the page-sink chain. DocumentSink keeps every page in a ReportDocument, ProgressSink
 * forwards to another sink and reports each step, and FeedReport replays a finished document in
 * begin, addPage, finish order. Each stops at the first false.
 */
#include "report/reportsink.h"

namespace quillon {

bool DocumentSink::begin(const QSizeF& paperMm, int pageCount)
{
    document = ReportDocument{};
    document.paperMm = paperMm;
    document.pages.reserve(std::size_t(std::max(0, pageCount)));
    return true;
}

bool DocumentSink::addPage(const ReportPage& page)
{
    document.pages.push_back(page);
    return true;
}

bool ProgressSink::begin(const QSizeF& paperMm, int pageCount)
{
    m_done = 0;
    m_total = pageCount;
    // The target begins first. Only if it accepts does the step see 0 of total; each later page is
    // reported as done only after the target took it.
    return m_target.begin(paperMm, pageCount) && m_step(0, m_total);
}

bool ProgressSink::addPage(const ReportPage& page)
{
    return m_target.addPage(page) && m_step(++m_done, m_total);
}

bool FeedReport(const ReportDocument& document, ReportPageSink& sink)
{
    if (!sink.begin(document.paperMm, int(document.pages.size())))
        return false;
    for (const ReportPage& page : document.pages)
        if (!sink.addPage(page))
            return false;
    return sink.finish();
}

} // namespace quillon
