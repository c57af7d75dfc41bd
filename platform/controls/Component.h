// TComponent: something with a name that an owner destroys with itself.
#pragma once

#include "platform/controls/Object.h"

#include <string>
#include <vector>

// An owner keeps the components created with it and destroys them, last created first, when it
// is destroyed itself: a window owns its controls, the application owns its windows. A component
// may also be deleted on its own; it then leaves its owner's list.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return m_owner; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

protected:
    // Destroys the owned components now. A derived class whose components reach back into it
    // (a form's controls tell the form when they go) calls this from its own destructor, while
    // it is still whole.
    void DestroyComponents();

private:
    TComponent* m_owner;
    std::vector<TComponent*> m_components;
    std::string m_name;
};
