#pragma once

class QWidget;

namespace quillon {

class WizardArea;

// The wizard's step pages. Each builds its widgets, binds them to the
// workflow's form and returns the page for WizardArea::setPage.
QWidget* createStep1Page(WizardArea& area);
QWidget* createStep2Page(WizardArea& area);
QWidget* createStep3Page(WizardArea& area);
QWidget* createStep4Page(WizardArea& area);
QWidget* createStep5Page(WizardArea& area);
QWidget* createStep6Page(WizardArea& area);

} // namespace quillon
