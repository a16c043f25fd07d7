# The pet's care played end to end: feeding, a rewarded skin, the sound switch, the rating prompt.
# Interstitials never fill (they would cover the level-complete screen) and rewarded ads last 3 s.
pawhaven_game_e2e(pet_care.feed SAVE pet_care_hungry.prefs SETTINGS pet_care_ads.json SCRIPTS pet_care_feed.script)
pawhaven_game_e2e(pet_care.treat SAVE haptics_level5.prefs SETTINGS pet_care_ads.json SCRIPTS pet_care_treat.script)
pawhaven_game_e2e(pet_care.skin SAVE pet_care_hungry.prefs SETTINGS pet_care_ads.json
                  SCRIPTS pet_care_skin.script pet_care_skin_resume.script)
pawhaven_game_e2e(pet_care.sound SAVE pet_care_hungry.prefs SETTINGS pet_care_ads.json
                  SCRIPTS pet_care_sound.script pet_care_sound_resume.script MODES headless)
pawhaven_game_e2e(pet_care.rate_three SAVE pet_care_level3.prefs SETTINGS pet_care_ads.json
                  SCRIPTS pet_care_rate_three.script)
pawhaven_game_e2e(pet_care.rate_five SAVE pet_care_level3.prefs SETTINGS pet_care_ads.json
                  SCRIPTS pet_care_rate_five.script)
