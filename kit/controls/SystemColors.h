// Named colours: fixed RGB values and the desktop's system colours, read when asked.
#pragma once

#include <QColor>

namespace SystemColors {

QColor clBtnFace();
QColor clBtnShadow();
QColor clBtnHighlight();
QColor clAppWorkSpace();
QColor clActiveCaption();
QColor clHighlight();
QColor clWindowText();

} // namespace SystemColors

namespace Colors {

inline const QColor clRed{255, 0, 0};
inline const QColor clLime{0, 255, 0};
inline const QColor clGreen{0, 128, 0};
inline const QColor clOlive{128, 128, 0};
inline const QColor clYellow{255, 255, 0};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clFuchsia{255, 0, 255};
inline const QColor clAqua{0, 255, 255};
inline const QColor clWhite{255, 255, 255};
inline const QColor clBlack{0, 0, 0};
inline const QColor clCream{255, 251, 240};

} // namespace Colors
