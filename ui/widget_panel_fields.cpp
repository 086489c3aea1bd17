// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/widget_panel_fields.h"

#include <QComboBox>
#include <QLineEdit>

#include "desktop/qt_text.h"

namespace weft {

WidgetPanelFields::WidgetPanelFields(QComboBox* choiceA, QComboBox* choiceB, QLineEdit* holderA,
                                     QLineEdit* holderB, QLineEdit* perCentimetre,
                                     QLineEdit* perInch)
    : choiceA_(choiceA), choiceB_(choiceB), lineEdits_{holderA, holderB, perCentimetre, perInch} {}

std::string WidgetPanelFields::Read(PanelField field) const {
  switch (field) {
    case PanelField::ChoiceA:
      return choiceA_->currentText().toStdString();
    case PanelField::ChoiceB:
      return choiceB_->currentText().toStdString();
    default:  // the four line edits follow the two choices in PanelField
      return lineEdits_[static_cast<int>(field) - 2]->text().toStdString();
  }
}

void WidgetPanelFields::Write(PanelField field, std::string_view text) {
  switch (field) {
    case PanelField::ChoiceA:
      return choiceA_->setEditText(ToQString(text));
    case PanelField::ChoiceB:
      return choiceB_->setEditText(ToQString(text));
    default:
      return lineEdits_[static_cast<int>(field) - 2]->setText(ToQString(text));
  }
}

}  // namespace weft
