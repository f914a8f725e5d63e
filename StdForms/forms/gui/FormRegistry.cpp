/*
 * Keeps form factories keyed by the upper-cased class name. Registering a name again replaces its
 * factory, and Create hands the context to the factory found for the name.
 */
#include "FormRegistry.h"

#include "InputFailure.h"
#include "TFormML.h"

void FormRegistry::Register(const QString& className, Factory factory) {
    factories_.insert(className.toUpper(), std::move(factory));
}

bool FormRegistry::Contains(const QString& className) const {
    return factories_.contains(className.toUpper());
}

std::unique_ptr<TFormML> FormRegistry::Create(const QString& className, FormContext& context) const {
    const auto factory = factories_.constFind(className.toUpper());
    if (factory == factories_.constEnd())
        throw InputFailure(QStringLiteral("Form sınıfı tanımlı değil: ") + className);
    return (*factory)(context);
}
