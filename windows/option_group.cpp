// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/option_group.h"

#include <QAccessibleWidget>

namespace Windows {

namespace {
// A plain widget would be a client area, which screen readers pass over.
QAccessibleInterface *groupAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Windows::OptionGroup"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    return nullptr;
}
} // namespace

OptionGroup::OptionGroup(QWidget *parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(groupAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

} // namespace Windows
