#include "FormRegistry.h"

#include "InputFailure.h"
#include "TFormML.h"

void FormRegistry::Register(const QString& className, Factory factory) {
    m_factories.insert(className.toUpper(), std::move(factory));
}

bool FormRegistry::Contains(const QString& className) const {
    return m_factories.contains(className.toUpper());
}

std::unique_ptr<TFormML> FormRegistry::Create(const QString& className, FormContext& context) const {
    const auto factory = m_factories.constFind(className.toUpper());
    if (factory == m_factories.constEnd())
        throw InputFailure(QStringLiteral("Form sınıfı tanımlı değil: ") + className);
    return (*factory)(context);
}
