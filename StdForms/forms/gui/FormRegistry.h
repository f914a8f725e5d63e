#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class TFormML;
struct FormContext;

// The form classes the program knows by name: the launcher and the form table (FORMLAR.CLASSNAME)
// name a class, the registry makes the form. Filled once at start-up; names are compared
// without regard to case.
class FormRegistry {
public:
    using Factory = std::function<std::unique_ptr<TFormML>(FormContext& context)>;

    void Register(const QString& className, Factory factory);
    template <class Form> void Register(const QString& className) {
        Register(className, [](FormContext& context) { return std::make_unique<Form>(context); });
    }

    bool Contains(const QString& className) const;
    // A new form of the class; raises "Form sınıfı tanımlı değil: " + name for an unknown class.
    std::unique_ptr<TFormML> Create(const QString& className, FormContext& context) const;

private:
    QHash<QString, Factory> factories_;
};
