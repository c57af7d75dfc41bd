// TComponent: ownership of components by their owner.
#include "platform/controls/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : m_owner(owner)
{
    if (m_owner)
        m_owner->m_components.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (m_owner)
        std::erase(m_owner->m_components, this);
}

void TComponent::DestroyComponents()
{
    while (!m_components.empty()) {
        // Each child leaves the list and loses its owner before the delete, so its destructor
        // skips the erase and cannot disturb the list this loop reads.
        TComponent* last = m_components.back();
        m_components.pop_back();
        last->m_owner = nullptr;
        delete last;
    }
}
