#pragma once

namespace quillon {

struct WorkflowContext;

// Reads the supply fields into SupplyData: kVA1 A101, V1 A102, Z1 A103,
// Isc1 A104, kVA2 A105, V2 the PCC2 voltage list, Z2 A107, Isc2 A108, the
// frequency from the frequency list (rounded half to even) and the automatic
// load level from A120. A text that is not a number leaves its value as it
// was.
void ReadSupplyInputs(WorkflowContext& ctx);

// Puts the header image of an opened project into the fields of Steps 1, 2
// and 5: the customer texts, each supply value into its parameter, field and
// supply value, the PCC2 voltage list by voltage band, the transformer data
// mode, the automatic load check box (its click handling runs), the
// pre-existing system and the notes.
void TransferHeaderToInputs(WorkflowContext& ctx);

// "Restore": the default supply values. The PCC2 voltage returns to 480 only
// while the project has no systems.
void BitBtn9Click(WorkflowContext& ctx);

// The dedicated facility transformer check box: Pcc1Enabled follows it and
// is written to the settings ("PROGRAM" "L51"); the utility transformer's
// panel and fields are enabled exactly when it is checked, and return to
// their defaults when it is cleared.
void PCC1_ENABLEClick(WorkflowContext& ctx);
// The part of the click that follows the box without touching the values:
// Pcc1Enabled, the options' copy and its setting, the utility fields enabled.
void ApplyPcc1Choice(WorkflowContext& ctx);

// The supply page's enabling rules on the form: A120 with the automatic
// loading box, the utility transformer's panel and fields with the
// dedicated transformer. Loading the fields from their parameters enables
// every field; this puts the rules back.
void ApplySupplyEnabling(WorkflowContext& ctx);

// Installs the click handlers of PCC1_ENABLE and the Restore button. The
// context must outlive the form's handlers.
void ConnectSupplyPage(WorkflowContext& ctx);

} // namespace quillon
