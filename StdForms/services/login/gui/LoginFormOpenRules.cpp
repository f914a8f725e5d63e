/*
 * Implements the form-opening checks. checkMayCreate throws to stop the user definitions form
 * below rights level 5. dialogRefusal returns an empty string when the form may open, or the text
 * to show when it may not.
 */
#include "LoginFormOpenRules.h"

#include "AccessRights.h"
#include "CurrentUserState.h"
#include "LoginServices.h"
#include "MessageService.h"
#include "SettingsStore.h"
#include "TFSDM.h"

#include <QWidget>
#include <stdexcept>

void LoginFormOpenRules::checkMayCreate(const QWidget& form) {
    LoginContext& context = services_.context();
    // The form type is checked by its Qt class name; levels 4 and below are refused.
    if (form.inherits("TFUser") && context.user.rightsLevel < 5)
        throw std::runtime_error(
            context.messages.translated(QStringLiteral("Yetki Seviyeniz 4 ten büyük olmalıdır"))
                .toStdString());
}

QString LoginFormOpenRules::dialogRefusal(const QWidget& form, int page) {
    LoginContext& context = services_.context();
    // With security off, and for every other form type, opening is always allowed.
    if (!context.sdm.SecurityActive)
        return {};
    if (!form.inherits("TFSimple") && !form.inherits("TFStdDao") && !form.inherits("TFStdAdo"))
        return {};
    const QString group = context.user.group;
    const QString caption = form.windowTitle();
    // Page 0 needs the list right and any other page the refresh right, both looked up by group
    // and window title.
    const bool allowed = page != 0 ? services_.rights().HasRefreshRight(group, caption)
                                   : services_.rights().HasListRight(group, caption);
    if (allowed)
        return {};
    // When reading the rights failed, that failure text is shown instead of the usual refusal.
    if (const std::optional<QString>& failure = services_.rights().ReadFailure())
        return *failure;
    // The configured special message is passed along; an empty string stands for none.
    return DialogRefusalText(group, caption,
                             context.settings.ReadConfigValue(QStringLiteral("Sistem"),
                                                              QStringLiteral("Ozel Yetkiniz Yok Mesajı"),
                                                              QString()));
}
