# Copies SRC into DST when SRC exists (the sample data set sits beside the programs).
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
