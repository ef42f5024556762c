// The way from the game's dialogs to the level menu, which lives in the shell above this layer.
//
//     UI::pLevelMenuSetup = &m_levelMenu;          // the main game, when it opens
//     OpenLevelMenu(UI::pGame, pack, index);        // a dialog: the menu shows that level's chapter
//
// Main thread only. Without a menu registered, the switch still happens and the menu keeps its last place;
// without a level menu at all, the title screen opens.
#pragma once

class UIElement;

/// What the game needs of the level menu: where it opens.
class ILevelMenu {
public:
    virtual ~ILevelMenu() = default;
    virtual void Initalize(int pack, int index) = 0;
};

namespace UI {
extern ILevelMenu* pLevelMenuSetup;
} // namespace UI

/// Sets the level menu to the chapter and level, then switches from `from` to it.
void OpenLevelMenu(UIElement* from, int pack, int index);
