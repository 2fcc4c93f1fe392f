/*
 * Finds a behaviour's network view on first use, keeps it, and answers ownership from it.
 */
#include "engine/net/NetworkBehaviour.h"

#include "engine/net/NetworkViewComponent.h"

namespace engine::net {

NetworkViewComponent* NetworkBehaviour::View() const {
    if (!m_view) {
        // A search that finds nothing is repeated on the next call.
        m_view = GetComponentInParent<NetworkViewComponent>();
    }
    return m_view.Get();
}

bool NetworkBehaviour::IsMine() const {
    const NetworkViewComponent* view = View();
    return view && view->IsMine();
}

}  // namespace engine::net
