#pragma once

#include <QString>

namespace quillon {

class FormModel;
class Workflow;

// Names of the supply page's labels that the transformer data mode and the
// PCC in force rewrite.
namespace SupplyField {
inline const QString lblStep2KvaTransformer = QStringLiteral("lblStep2KvaTransformer");
inline const QString TR_LABEL1 = QStringLiteral("TR_LABEL1");
inline const QString lblStep2Pcc1Unit = QStringLiteral("lblStep2Pcc1Unit"); // "kVA" / "Isc"
inline const QString lblStep2Pcc2Unit = QStringLiteral("lblStep2Pcc2Unit");
// The PCC2 texts.
inline const QString lblStep2UserTransformer = QStringLiteral("lblStep2UserTransformer");
inline const QString lblStep2Pcc2Definition = QStringLiteral("lblStep2Pcc2Definition");
inline const QString lblPccLocation = QStringLiteral("lblPccLocation");
inline const QString lblCommonServiceNote = QStringLiteral("lblCommonServiceNote");
// One-line diagrams of the supply page and the contribution page: their
// text names the picture, "dedicated" or "common".
inline const QString imgStep2OneLine = QStringLiteral("imgStep2OneLine");
inline const QString imgContributionOneLine = QStringLiteral("imgContributionOneLine");
} // namespace SupplyField

// Creates the labels above in the kVA mode and common service wording.
void AddSupplyPageControls(FormModel& form);

// The layout of the transformer data mode alone: captions, units and which
// rating fields are shown (kVA: A101 and A105; short circuit: A104, A108).
void ShowTransformerDataMode(FormModel& form);

// The transformer data mode changed: the layout, the range check of the
// visible rating field of each transformer, then the A120 exit.
void KVA_ISCChange(Workflow& wf);

// A new PCC2 voltage: automatic loading off and on again around
// KVA_ISCChange, so the automatic load system is rebuilt for the voltage.
void A106DChange(Workflow& wf);

// Automatic transformer loading switched on or off: A120 enabled with the
// box, then twice the page change handling three times, the recalculation
// and the selected system's summary; the repetitions let the load settle.
void cbMinUserTransformerLoadClick(Workflow& wf);

// Leaving the PCC2 impedance: the range check (0.01 .. 30 %Z, 2 decimals).
void A107Exit(Workflow& wf);

// Leaving A114 ... A120 (pre-existing system and load level): the range
// correction, AppTypeChange2, the recalculation, the page change handling
// three times, the selected system's summary and the systems view.
void A114Exit(Workflow& wf, const QString& field);

// After a rating change with automatic loading on: the automatic load
// system is added when missing and resized by a recalculation.
void RunAutomaticLoading(Workflow& wf);

// The one-second enabling rule: the PCC2 voltage list only while there is
// no system or, with automatic loading on, only the automatic load system;
// the frequency list only while there is no system.
void Timer3Timer(Workflow& wf);

// The page's enabling rules: A120 with the automatic loading box, the
// utility transformer's panel and fields with the dedicated transformer.
// Loading the fields from their parameters enables every field; this puts
// the rules back.
void ApplySupplyEnabling(Workflow& wf);

// The PCC2 texts by Pcc1Enabled: transformer caption, PCC2 definition,
// diagrams, PCC location, the common service note.
void UpdatePcc2Texts(Workflow& wf);

// Installs the handlers: transformer data mode and PCC2 voltage lists, the
// automatic loading box, the exits of A107 and A114 ... A120.
void ConnectSupplyPageHandlers(Workflow& wf);

} // namespace quillon
