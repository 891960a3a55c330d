// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace Windows {

// Options that belong together, shown as they stand and read out under the
// group's accessible name, as a frame's caption names its rows.
class OptionGroup : public QWidget {
    Q_OBJECT
public:
    explicit OptionGroup(QWidget *parent = nullptr);
};

} // namespace Windows
