/*
 * Defines the shared panel pointer, which starts out null.
 */
#include "game/MainPanelLink.h"

MainPanelLink* MainPanelLink::current = nullptr;
