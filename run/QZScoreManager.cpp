#include "run/QZScoreManager.h"

QZScoreManager* QZScoreManager::sharedManager() {
    static QZScoreManager* instance = new QZScoreManager();
    return instance;
}
