#pragma once

#include "core/numberformat.h"

#include <QString>

namespace quillon {

class SettingsStore;

// The options in force of the options dialog: program preferences, chart
// and report choices, the preparer's texts and the company logo. Each member
// names the dialog control that edits it and its settings value.
struct ProgramOptions
{
    bool welcomeMessage = true;              // L1, "PROGRAM" "L1": the report's "To:" block
    bool showIntroduction = true;            // L2, "PROGRAM" "L2"
    bool realValueCharts = false;            // L3, "PROGRAM" "L3": charts in A and V
    bool fundamentalInScaling = false;       // L4, "PROGRAM" "L4"
    bool specifyUtilityTransformer = false;  // L5, "PROGRAM" "L51": written, never read
    bool summaryReportOnly = false;          // L6, "PROGRAM" "L6": kept and restored only
    bool showTransformerLoad = true;         // L7, "PROGRAM" "L7"
    bool showSystemCompliance = false;       // L8, "PROGRAM" "L8"
    bool showAutoLoadSystem = false;         // L9, "PROGRAM" "L9"
    bool autoLoadTransformer = true;         // L10, "PROGRAM" "L10"
    bool showUtilityTransformer = true;      // L11, "PROGRAM" "L11"
    bool checkForUpdates = true;             // L50: the update notification setting
    bool powerUnitKw = false;                // KW / HP, "PROGRAM" "PS"
    double defaultAutoLoadLevelPct = 80.0;   // ebAutoLoadLevel, "LIMITS" "ATR_LOAD_PCC2"
    int pcc1Resolution = 0;                  // PCC1RESOLUTION, "GRAPHS" "PCC1RES": 0..3
    int pcc2Resolution = 0;                  // PCC2RESOLUTION, "GRAPHS" "PCC2RES": 0..3
    QString logoFileName;                    // LOGOFILEN, "CUSTOMREP" "LOGOFN"
    QString companyInfo;                     // CompanyInfo, "USER" "CPINFO": lines joined by CR LF
    QString preparedBy;                      // PRBY, "USER" "PREP": lines joined by CR LF

    // IEEE 519-2014 Table 1 voltage THD limits in percent, fixed on every
    // load and save: special applications, general systems, dedicated systems.
    double specialVoltageLimitPct = 8.0;     // SPECIAL1
    double generalVoltageLimitPct = 5.0;     // GENERAL1
    double dedicatedVoltageLimitPct = 2.5;   // DEDICATED1
};

// Items of the two value resolution lists, by index.
inline constexpr int kResolutionCount = 4;
// The two memos hold at most this many characters (a line break counts as
// the two characters CR LF it is stored with).
inline constexpr int kMemoMaxLength = 240;

// The options as stored, with the defaults for missing or unreadable values.
ProgramOptions LoadProgramOptions(SettingsStore& settings);

// Stores `options` and returns the options now in force. `autoLoadLevelText`
// is the level field's text as typed (with the format's separators); it is
// stored as a plain number with one decimal and read back as the level.
ProgramOptions SaveProgramOptions(SettingsStore& settings, const ProgramOptions& options,
                                  const QString& autoLoadLevelText, const NumberFormat& format);

// Re-reads "USER" "PREP" and "CPINFO" into `options` (the dialog discards
// texts edited in a cancelled use).
void ReloadPreparerTexts(SettingsStore& settings, ProgramOptions& options);

// The automatic update's notification setting, which "Check for updates"
// shows and sets: "AutomaticUpdate\UpdateNotification" "UpdateNotification",
// true when absent.
bool ReadUpdateNotification(SettingsStore& settings);
void WriteUpdateNotification(SettingsStore& settings, bool enabled);

// A memo's text as stored: lines joined by CR LF, cut to kMemoMaxLength
// characters without splitting a line break.
QString memoToStored(const QString& text);
// A stored memo text with its lines joined by "\n" for an edit control.
QString storedToMemo(const QString& stored);

} // namespace quillon
