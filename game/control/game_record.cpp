#include "game/control/game_record.h"

GameRecord game{};

void NewDealReset(bool /*clearTable*/) {}
