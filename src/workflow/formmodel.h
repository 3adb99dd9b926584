#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace quillon {

enum class ControlKind { Text, List, Check, Radio, Button, Panel };

// One input control of the headless form: what a widget shows and the
// handlers its events run.
struct FormControl
{
    QString name;
    ControlKind kind = ControlKind::Text;
    QString text; // text field, editable list, caption of the others
    bool enabled = true;
    bool visible = true;
    int maxLength = 0; // typing stops here; 0 = no limit
    int tag = 0;       // parameter number of a bound numeric field
    QStringList items; // list entries
    int selectedIndex = -1;
    bool editable = false; // a list whose text may also be typed
    bool checked = false;  // check box, radio button
    QString group;         // radio buttons of one group exclude each other
    QString color;         // a colour a rule sets ("yellow", "white"); empty = the view's own

    std::function<bool(QChar)> keyFilter; // decides whether a typed key reaches the text
    std::function<void()> onClick;        // check box, radio button, button
    std::function<void()> onExit;         // leaving the control
    std::function<void()> onChange;       // text changed; list chosen by the user
};

// The input controls of the main window by name, without widgets: Qt widgets
// bind to it, tests drive it. Changing a control from code behaves as the
// desktop controls do: a check box or radio button set from code runs its
// click handling, a list item selected from code runs nothing, a changed
// text runs the change handler. Every change is announced by `changed`.
class FormModel : public QObject
{
    Q_OBJECT

public:
    explicit FormModel(QObject* parent = nullptr);
    ~FormModel() override;

    FormControl& addText(const QString& name, int maxLength = 0);
    FormControl& addList(const QString& name, const QStringList& items, bool editable);
    FormControl& addCheck(const QString& name, const QString& caption = {});
    FormControl& addRadio(const QString& name, const QString& group, const QString& caption = {});
    FormControl& addButton(const QString& name, const QString& caption = {});
    FormControl& addPanel(const QString& name);

    bool contains(const QString& name) const;
    // The control of that name; an unknown name is a programming error and
    // ends the program.
    FormControl& control(const QString& name);
    const FormControl& control(const QString& name) const;
    QStringList names() const { return m_order; }

    // Reading and setting from code.
    QString text(const QString& name) const { return control(name).text; }
    void setText(const QString& name, const QString& text);
    bool isEnabled(const QString& name) const { return control(name).enabled; }
    void setEnabled(const QString& name, bool enabled);
    bool isVisible(const QString& name) const { return control(name).visible; }
    void setVisible(const QString& name, bool visible);
    int tag(const QString& name) const { return control(name).tag; }
    void setTag(const QString& name, int tag);
    QStringList items(const QString& name) const { return control(name).items; }
    void setItems(const QString& name, const QStringList& items);
    int selectedIndex(const QString& name) const { return control(name).selectedIndex; }
    void setSelectedIndex(const QString& name, int index);
    bool isChecked(const QString& name) const { return control(name).checked; }
    void setChecked(const QString& name, bool checked);
    // Shows a check box's state without running its click handling, for a
    // caller that brings the form to a known state and does the rest itself.
    void setCheckedQuietly(const QString& name, bool checked);
    QString color(const QString& name) const { return control(name).color; }
    void setColor(const QString& name, const QString& color);

    void setKeyFilter(const QString& name, std::function<bool(QChar)> filter);
    void setClickHandler(const QString& name, std::function<void()> handler);
    void setExitHandler(const QString& name, std::function<void()> handler);
    void setChangeHandler(const QString& name, std::function<void()> handler);

    // What the user does. A disabled or hidden control takes no input.
    void click(const QString& name);
    // One key: the key filter decides; backspace (U+0008) removes the last
    // character; typing stops at the maximum length.
    void typeKey(const QString& name, QChar key);
    void typeText(const QString& name, const QString& keys);
    void choose(const QString& name, int index);
    void leave(const QString& name);

Q_SIGNALS:
    void changed(const QString& name);
    // The value of a control changed: its text, its list selection or its
    // check state, by the user or by code (not its enabling or visibility).
    void valueChanged(const QString& name);

private:
    FormControl& add(const QString& name, ControlKind kind);
    bool takesInput(const FormControl& c) const { return c.enabled && c.visible; }
    void applyText(FormControl& c, const QString& text);
    void runClick(FormControl& c);

    std::map<QString, FormControl> m_controls;
    QStringList m_order;
};

} // namespace quillon
