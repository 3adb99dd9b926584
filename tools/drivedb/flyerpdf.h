#pragma once

#include "flyerfacts.h"

#include <QByteArray>

namespace quillon::drivedb {

// The file name of a series' flyer beside the program, "FL.Talven.01.pdf".
std::string flyerFileName(const SeriesSpec& series);

// The two-page flyer of one series as PDF bytes (Letter, fonts embedded,
// charts as vectors). The same facts give the same bytes: the creation date
// and the document metadata are fixed; the order of the embedded fonts
// follows the hash seed, which the process must fix before its first hash
// (QHashSeed::setDeterministicGlobalSeed()).
QByteArray flyerPdf(const FlyerFacts& facts);

// Overwrites the writer's creation date ("/CreationDate (D:...)") with a
// fixed one of the same length, so the cross-reference offsets stay valid.
void fixPdfCreationDate(QByteArray& pdf);

} // namespace quillon::drivedb
