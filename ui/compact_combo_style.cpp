// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/compact_combo_style.h"

#include <QStyleOptionComboBox>

namespace weft {

CompactComboStyle::CompactComboStyle(QStyle* base) : QProxyStyle(base) {}

QRect CompactComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                        SubControl subControl, const QWidget* widget) const {
  QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
  if (control != CC_ComboBox) return rect;
  const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
  const int spare = arrow.width() - kArrowWidth;
  if (spare <= 0) return rect;
  const bool rightToLeft = option->direction == Qt::RightToLeft;
  if (subControl == SC_ComboBoxArrow) {
    return rightToLeft ? rect.adjusted(0, 0, -spare, 0) : rect.adjusted(spare, 0, 0, 0);
  }
  if (subControl == SC_ComboBoxEditField) {
    return rightToLeft ? rect.adjusted(-spare, 0, 0, 0) : rect.adjusted(0, 0, spare, 0);
  }
  return rect;
}

}  // namespace weft
