/*
 * Forwards static calls to `gDirector`, testing it each time because RootScene's destructor sets
 * it back to null; a call arriving then is dropped, not queued.
 */
#include "app/QELGame.h"

#include "app/SceneDirector.h"

void QELGame::Disable() {
    if (gDirector)
        gDirector->Disable();
}

void QELGame::Enable() {
    if (gDirector)
        gDirector->Enable();
}

void QELGame::Suspend() {
    if (gDirector)
        gDirector->Suspend();
}

void QELGame::Resume() {
    if (gDirector)
        gDirector->Resume();
}

void QELGame::AddSession() {
    if (gDirector)
        gDirector->AddSession();
}

// The director's own UserImage has an empty body, so the image goes no further.
void QELGame::UserImage(int image) {
    if (gDirector)
        gDirector->UserImage(image);
}

void QELGame::MessageResponse(int message, int response) {
    if (gDirector)
        gDirector->MessageResponse(message, response);
}
