#pragma once

#include "catalog.h"

#include <string>

namespace quillon::drivedb {

// Text of the drive database files. Lines end in "\n"; everything is ASCII.
// Comments start with "/"; the [NOTES] texts avoid "/" (a note line with one
// would lose its blanks).

// The lines before the first entry: a comment and the [NOTES] block.
std::string fileHeader(const SeriesSpec& series);

// The comment that opens the entries of one voltage class.
std::string classComment(const SeriesSpec& series, int classIndex);

// The comment that opens the entries of one rating.
std::string ratingComment(const SeriesSpec& series, int classIndex, double hp);

// The comment before the entries of one type of a rating.
std::string typeComment(const EntrySpec& entry);

// One [DRIVE-START] .. [DRIVE-END] block. Orders whose value rounds to 0.00
// are left out (the reader starts every entry with them at 0).
std::string entryBlock(const EntrySpec& entry, const Spectrum& percent);

// Shortest fixed-point text of `value` ("0.25", "7.5", "100000").
std::string formatShortest(double value);
// `value` with exactly two decimals.
std::string formatTwoDecimals(double value);

} // namespace quillon::drivedb
