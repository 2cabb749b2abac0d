/*
 * Passes the world's Render() step on to the attached window's Draw().
 */
#include "app/game_view.hpp"

#include "app/game_window.hpp"

namespace app {

void GameView::Render() {
    if (m_window) m_window->Draw();
}

}  // namespace app
