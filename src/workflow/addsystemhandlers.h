#pragma once

#include <QString>

#include <optional>

namespace quillon {

struct WorkflowContext;
struct SystemsListHooks;
class UserInteraction;

// The event handling of the Add System view: the series list, the
// configuration radio buttons and reactor lists, the motor power, efficiency
// and number fields, and the drive lookup that follows them.
//
// Fields have no enter event in the headless form: the view (or a script)
// calls A109Enter / A112Enter when the user enters the field. Leaving a
// field that was not entered since it was last left counts as a change.
class AddSystemViewHandlers
{
public:
    AddSystemViewHandlers(WorkflowContext& ctx, UserInteraction& ui, const SystemsListHooks& hooks);

    // Installs the handlers on the view's controls (change of the series and
    // reactor lists, click of the configuration radio buttons, leaving A109,
    // A110 and A112) and the digits-only filter of A110. The object must
    // outlive the form's handlers.
    void connect();

    // Series list: picture, configuration and enabled controls of the
    // series, then AppTypeChange2.
    void cbDriveSeriesChange();
    // Configuration: the series follows a 6-pulse, matrix or linear
    // configuration, the 30 HP rule on a switch to 6-pulse, the efficiency
    // caption, then the drive lookup.
    void AppTypeChange2();
    // The view was opened on the selected system: while the inputs are ready
    // the record is rewritten from the view and calculated, then the drive
    // lookup runs.
    void AppTypeChange();

    void A109Enter();
    void A112Enter();
    // Motor power: clamp to 0.1 .. 2000 HP (1492 kW) with a beep; when it
    // changed, a 6-pulse drive loses its DC-link choke (and AppTypeChange2
    // runs), then the lookup and the estimated efficiency.
    void A109Exit();
    // Efficiency: clamp to 0.5 .. 1 with a beep; a changed value is one
    // edited by hand; then AppTypeChange2.
    void A112Exit();
    // Number of systems: clamp to 0 .. 100 with a beep.
    void A110Exit();

    // Default text of A112 for the view's configuration and motor power.
    void EstimateEfficiency();
    // The lookup made when the input pages are initialised: with series and
    // type 0 and then the estimated efficiency, unless the efficiency was
    // edited by hand (then with the view's values, efficiency untouched).
    void InitializeDriveLookup();

    int lastConfigurationClass() const { return m_lastConfigurationClass; }
    // The class the radio buttons show, remembered when the view opens.
    void rememberConfigurationClass();
    bool efficiencyEdited() const { return m_efficiencyEdited; }
    void setEfficiencyEdited(bool edited) { m_efficiencyEdited = edited; }

private:
    double motorPowerHp() const;
    // The field's number clamped to minimum..maximum (a beep when it was
    // outside), written back with `decimals` decimals.
    float clampField(const QString& field, double minimum, double maximum, int decimals);

    WorkflowContext& m_ctx;
    UserInteraction& m_ui;
    const SystemsListHooks& m_hooks;
    int m_lastConfigurationClass = -1;
    std::optional<float> m_motorPowerOnEnter;
    std::optional<float> m_efficiencyOnEnter;
    bool m_efficiencyEdited = false;
};

} // namespace quillon
