// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/panel_fields.h"

class QComboBox;
class QLineEdit;

namespace weft {

// The calculation's six texts, read from and written to the window's controls.
class WidgetPanelFields final : public PanelFields {
 public:
  WidgetPanelFields(QComboBox* choiceA, QComboBox* choiceB, QLineEdit* holderA, QLineEdit* holderB,
                    QLineEdit* perCentimetre, QLineEdit* perInch);

  std::string Read(PanelField field) const override;
  void Write(PanelField field, std::string_view text) override;

 private:
  QComboBox* choiceA_;
  QComboBox* choiceB_;
  QLineEdit* lineEdits_[4];
};

}  // namespace weft
