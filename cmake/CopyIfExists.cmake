# cmake -DSRC=file -DDST=dir -P CopyIfExists.cmake: copies SRC into DST when SRC exists.
if(EXISTS "${SRC}")
  file(COPY "${SRC}" DESTINATION "${DST}")
endif()
