# Read by ctest after the discovered tests: the program tests that play long scripts get more time.
set_tests_properties(CampagneScript.UneCampagneEntiere PROPERTIES TIMEOUT 900)
set_tests_properties(SauvegardeProgramme.UnePartieDUnCampSeSauveEtSeCharge PROPERTIES TIMEOUT 900)
set_tests_properties(FortTutorielProgramme.LaSortieContreLesEnginsGagneLaBatailleDuFort PROPERTIES TIMEOUT 900)
# It plays its variants one per core, so it runs alone: beside other tests every run would be
# slowed several times over.
set_tests_properties(FortTutorielDecale.LaBatailleSeGagneSansLesTempsExactsDuScript PROPERTIES TIMEOUT 3600 RUN_SERIAL TRUE)
set_tests_properties(FortTutorielDecale.LaSortieContreLesEnginsDAbordGagneAussi PROPERTIES TIMEOUT 900)
set_tests_properties(FortTutorielDecale.LaCompagnieQuiAttendDevantLesEnginsPerd PROPERTIES TIMEOUT 900)
set_tests_properties(SiegeProgramme.LesCatapultesOuvrentLaBrecheEtLaBatailleEstGagnee PROPERTIES TIMEOUT 900)
set_tests_properties(CampagneScript.UneSecondeToucheRapideNAgitPasSurLEcranSuivant PROPERTIES TIMEOUT 900)
